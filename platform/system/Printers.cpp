#include "platform/system/Printers.h"

#include "platform/system/CodePage.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>

namespace {

// The printing system's library is loaded when printing is first used, not
// linked: it brings two dozen libraries of its own (TLS, Kerberos, D-Bus,
// service discovery, ...) that would otherwise be loaded and set up at every
// start of the program. Its functions keep their own names as members.
#define QM_PRINTING_FUNCTIONS(X)                                                                                       \
    X(cupsAddOption)                                                                                                   \
    X(cupsCancelJob2)                                                                                                  \
    X(cupsCopyDestInfo)                                                                                                \
    X(cupsDoRequest)                                                                                                   \
    X(cupsEncodeOptions2)                                                                                              \
    X(cupsEncryption)                                                                                                  \
    X(cupsFindDestDefault)                                                                                             \
    X(cupsFindDestSupported)                                                                                           \
    X(cupsFreeDestInfo)                                                                                                \
    X(cupsFreeDests)                                                                                                   \
    X(cupsFreeOptions)                                                                                                 \
    X(cupsGetDest)                                                                                                     \
    X(cupsGetDestMediaByIndex)                                                                                         \
    X(cupsGetDestMediaCount)                                                                                           \
    X(cupsGetDests2)                                                                                                   \
    X(cupsGetOption)                                                                                                   \
    X(cupsGetResponse)                                                                                                 \
    X(cupsLastError)                                                                                                   \
    X(cupsLastErrorString)                                                                                             \
    X(cupsRemoveOption)                                                                                                \
    X(cupsServer)                                                                                                      \
    X(cupsSetDests2)                                                                                                   \
    X(cupsStartDocument)                                                                                               \
    X(cupsUser)                                                                                                        \
    X(cupsWriteRequestData)                                                                                            \
    X(httpAssembleURIf)                                                                                                \
    X(httpClose)                                                                                                       \
    X(httpConnect2)                                                                                                    \
    X(httpSetTimeout)                                                                                                  \
    X(ippAddString)                                                                                                    \
    X(ippAttributeString)                                                                                              \
    X(ippDelete)                                                                                                       \
    X(ippFindAttribute)                                                                                                \
    X(ippGetCount)                                                                                                     \
    X(ippGetInteger)                                                                                                   \
    X(ippGetResolution)                                                                                                \
    X(ippGetString)                                                                                                    \
    X(ippGetValueTag)                                                                                                  \
    X(ippNewRequest)                                                                                                   \
    X(ippPort)                                                                                                         \
    X(pwgFormatSizeName)                                                                                               \
    X(pwgMediaForLegacy)                                                                                               \
    X(pwgMediaForPPD)                                                                                                  \
    X(pwgMediaForPWG)

struct PrintingFunctions
{
#define QM_PRINTING_POINTER(name) decltype(&::name) name = nullptr;
    QM_PRINTING_FUNCTIONS(QM_PRINTING_POINTER)
#undef QM_PRINTING_POINTER
};

// The library of the ABI that <cups/cups.h> describes.
const char* const DefaultPrintingLibrary = "libcups.so.2";

std::mutex libraryMutex;
std::string libraryFile = DefaultPrintingLibrary;
bool libraryTried = false;
bool libraryLoaded = false;
PrintingFunctions cups;

// Loads the library on first use; false when it is not there (or lacks a
// function), which answers as a printing system without printers.
bool PrintingSystemLoaded()
{
    const std::lock_guard<std::mutex> lock(libraryMutex);
    if (libraryTried)
        return libraryLoaded;
    libraryTried = true;
    // Loaded once and kept for the process's life: the printing system
    // keeps per-thread state that must outlive any one call.
    void* library = dlopen(libraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    PrintingFunctions loaded;
    bool complete = true;
#define QM_PRINTING_RESOLVE(name)                                                                                      \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                                          \
    complete = complete && loaded.name != nullptr;
    QM_PRINTING_FUNCTIONS(QM_PRINTING_RESOLVE)
#undef QM_PRINTING_RESOLVE
    if (!complete)
        return false;
    cups = loaded;
    libraryLoaded = true;
    return true;
}

const char* const NoPrintingSystem = "The printing system is not installed.";
const char* const ServerNotAnswering = "The print server does not answer.";
const char* const ServerOutOfReach = "The print server cannot be reached.";

thread_local std::string lastError;
thread_local bool lastErrorIsSilence = false;

void Fail(const std::string& text)
{
    lastError = text;
    lastErrorIsSilence = false;
}

using Clock = std::chrono::steady_clock;

// How long a call may wait for the print server, in milliseconds.
std::atomic<long long> timeLimitMs{10000};
// Until when calls give up at once: a server that has just failed to
// answer is not asked again within the time limit after that call, so that
// a task of several calls (the defaults, then the printers for the print
// dialog) gives up within the limit as a whole.
std::atomic<Clock::rep> silentUntil{Clock::time_point::min().time_since_epoch().count()};

bool RecentlySilent()
{
    return Clock::now().time_since_epoch().count() < silentUntil.load();
}

void FailNotAnswering()
{
    lastError = ServerNotAnswering;
    lastErrorIsSilence = true;
}

// One conversation with the print server, in the time that calls may take:
// it gives up once the time limit has passed since it was opened, so that a
// server that takes the connection but never answers (stopped, hung) holds
// the call no longer than that. The printing system's time-out callback
// marks it (so it must not be a const object).
class ServerConnection
{
public:
    ServerConnection()
    {
        silentBefore_ = RecentlySilent();
        if (!PrintingSystemLoaded() || silentBefore_)
            return;
        const Clock::duration limit = std::chrono::milliseconds(timeLimitMs.load());
        // The printing system waits up to a second for every request's
        // "continue" before it waits for the answer, and the look-up of the
        // printers asks a second time when the first went unanswered: the
        // connection gives up early enough for those to end within the limit.
        const Clock::duration step = std::min<Clock::duration>(limit, std::chrono::milliseconds(250));
        const Clock::duration ownWaits = std::chrono::seconds(1) + 2 * step;
        giveUpAt_ = Clock::now() + std::max(Clock::duration::zero(), limit - ownWaits);
        http_ = cups.httpConnect2(
            cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()), nullptr);
        if (http_)
            cups.httpSetTimeout(http_, std::chrono::duration<double>(step).count(), &KeepWaiting, this);
    }
    ~ServerConnection()
    {
        if (http_)
            cups.httpClose(http_);
        if (timedOut_)
            silentUntil = (Clock::now() + std::chrono::milliseconds(timeLimitMs.load())).time_since_epoch().count();
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    http_t* Http() const { return http_; }
    // Connected, and every request so far answered in time.
    bool Answering() const { return http_ && !timedOut_; }
    // The server did not answer in time (now, or just before).
    bool GaveUp() const { return timedOut_ || silentBefore_; }

    // The reason why the last request failed, as the last error.
    void Fail() const
    {
        if (!PrintingSystemLoaded())
            ::Fail(NoPrintingSystem);
        else if (GaveUp())
            FailNotAnswering();
        else if (!http_)
            ::Fail(ServerOutOfReach);
        else
            ::Fail(cups.cupsLastErrorString() ? cups.cupsLastErrorString() : "printing system error");
    }

private:
    static int KeepWaiting(http_t*, void* self)
    {
        auto* connection = static_cast<ServerConnection*>(self);
        if (Clock::now() < connection->giveUpAt_)
            return 1;
        connection->timedOut_ = true;
        return 0;
    }

    http_t* http_ = nullptr;
    Clock::time_point giveUpAt_;
    bool silentBefore_ = false; // not asked: it has just failed to answer
    bool timedOut_ = false;
};

// The destinations of one look-up, released with it.
class Destinations
{
public:
    // None without the printing system's library, or when the server does not answer.
    explicit Destinations(const ServerConnection& server)
    {
        if (server.Answering())
            count_ = cups.cupsGetDests2(server.Http(), &dests_);
        if (!server.Answering()) {
            // Whatever came before the silence is no answer.
            if (dests_)
                cups.cupsFreeDests(count_, dests_);
            dests_ = nullptr;
            count_ = 0;
        }
    }
    ~Destinations()
    {
        if (dests_)
            cups.cupsFreeDests(count_, dests_);
    }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int Count() const { return count_; }
    cups_dest_t* At(int i) const { return &dests_[i]; }
    cups_dest_t* Find(const std::string& name) const
    {
        // Instances (name/instance) are the user's variants; a printer is
        // named by its queue alone.
        return dests_ ? cups.cupsGetDest(name.c_str(), nullptr, count_, dests_) : nullptr;
    }
    // cupsSetDests2 may reallocate the array.
    int& CountRef() { return count_; }
    cups_dest_t*& Array() { return dests_; }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
};

void FailNoPrinter(const std::string& name)
{
    Fail("There is no printer called " + name + ".");
}

// The named destination; none, with the reason as the last error, when
// there is no such printer or the server does not answer.
cups_dest_t* FindDestination(const ServerConnection& server, const Destinations& dests, const std::string& name)
{
    cups_dest_t* dest = dests.Find(name);
    if (dest)
        return dest;
    if (server.GaveUp())
        server.Fail();
    else
        FailNoPrinter(name);
    return nullptr;
}

// What the printer reports about itself.
class DestInfo
{
public:
    DestInfo(const ServerConnection& server, cups_dest_t* dest)
        : http_(server.Http()), dest_(dest), info_(cups.cupsCopyDestInfo(http_, dest))
    {}
    ~DestInfo()
    {
        if (info_)
            cups.cupsFreeDestInfo(info_);
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;

    explicit operator bool() const { return info_ != nullptr; }
    ipp_attribute_t* Supported(const char* option) const
    {
        return cups.cupsFindDestSupported(http_, dest_, info_, option);
    }
    ipp_attribute_t* Default(const char* option) const { return cups.cupsFindDestDefault(http_, dest_, info_, option); }
    http_t* Http() const { return http_; }
    cups_dinfo_t* Get() const { return info_; }

private:
    http_t* http_;
    cups_dest_t* dest_;
    cups_dinfo_t* info_;
};

// Runs use(dest, info) on the named printer and what it reports about
// itself, giving use's result; false, with the reason as the last error,
// when there is no such printer or it does not answer.
template <class Use>
bool WithDestInfo(const ServerConnection& server, const Destinations& dests, const std::string& name, Use use)
{
    cups_dest_t* dest = FindDestination(server, dests, name);
    if (!dest)
        return false;
    const DestInfo info(server, dest);
    if (!info || !server.Answering()) {
        server.Fail();
        return false;
    }
    return use(dest, info);
}

std::string Option(const cups_dest_t* dest, const char* name)
{
    const char* v = cups.cupsGetOption(name, dest->num_options, dest->options);
    return v ? v : "";
}

PaperSize FromCups(const cups_size_t& s)
{
    PaperSize p;
    p.name = s.media;
    p.width = s.width;
    p.length = s.length;
    p.left = s.left;
    p.right = s.right;
    p.top = s.top;
    p.bottom = s.bottom;
    return p;
}

std::vector<PaperSize> NamedPapers(cups_dest_t* dest, const DestInfo& info)
{
    std::vector<PaperSize> out;
    const int n = cups.cupsGetDestMediaCount(info.Http(), dest, info.Get(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < n; ++i) {
        cups_size_t s;
        if (cups.cupsGetDestMediaByIndex(info.Http(), dest, info.Get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &s))
            out.push_back(FromCups(s));
    }
    return out;
}

std::string DefaultMediaName(const DestInfo& info)
{
    ipp_attribute_t* media = info.Default("media");
    if (!media)
        return "";
    const char* v = cups.ippGetString(media, 0, nullptr);
    return v ? v : "";
}

bool PaperOf(cups_dest_t* dest, const DestInfo& info, const std::string& mediaName, PaperSize& paper)
{
    const std::vector<PaperSize> papers = NamedPapers(dest, info);
    for (const PaperSize& p : papers) {
        if (p.name == mediaName) {
            paper = p;
            return true;
        }
    }
    pwg_media_t* pwg = cups.pwgMediaForPWG(mediaName.c_str());
    if (!pwg)
        pwg = cups.pwgMediaForLegacy(mediaName.c_str());
    if (!pwg)
        pwg = cups.pwgMediaForPPD(mediaName.c_str());
    if (!pwg)
        return false;
    PaperSize p;
    p.name = mediaName;
    p.width = pwg->width;
    p.length = pwg->length;
    // A size the printer does not list: the margins of its usual paper.
    const std::string usual = DefaultMediaName(info);
    for (const PaperSize& q : papers) {
        if (q.name == usual) {
            p.left = q.left;
            p.right = q.right;
            p.top = q.top;
            p.bottom = q.bottom;
        }
    }
    paper = p;
    return true;
}

bool ParseQuality(const std::string& text, PrintQuality& q)
{
    const int v = std::atoi(text.c_str());
    if (text == "draft" || v == 3)
        q = PrintQuality::Draft;
    else if (text == "normal" || v == 4)
        q = PrintQuality::Normal;
    else if (text == "high" || v == 5)
        q = PrintQuality::High;
    else
        return false;
    return true;
}

// "600dpi" or "600x600dpi"; 0 when it is not a resolution in dots per inch.
int ParseResolution(const std::string& text)
{
    int x = 0, y = 0;
    char unit[8] = {0};
    if (std::sscanf(text.c_str(), "%dx%d%7s", &x, &y, unit) == 3 && std::strcmp(unit, "dpi") == 0)
        return x;
    if (std::sscanf(text.c_str(), "%d%7s", &x, unit) == 2 && std::strcmp(unit, "dpi") == 0)
        return x;
    return 0;
}

std::string AttributeText(ipp_attribute_t* a)
{
    if (!a)
        return "";
    char buffer[256];
    cups.ippAttributeString(a, buffer, sizeof buffer);
    return buffer;
}

// The printer's own defaults, without the user's.
PrinterSettings PrinterOwnDefaults(cups_dest_t* dest, const DestInfo& info)
{
    PrinterSettings s;
    const std::string media = DefaultMediaName(info);
    if (!media.empty())
        PaperOf(dest, info, media, s.paper);
    ipp_attribute_t* orientation = info.Default("orientation-requested");
    s.landscape = orientation && cups.ippGetValueTag(orientation) == IPP_TAG_ENUM &&
                  cups.ippGetInteger(orientation, 0) == IPP_ORIENT_LANDSCAPE;
    if (ipp_attribute_t* q = info.Default("print-quality"))
        ParseQuality(AttributeText(q), s.quality);
    if (ipp_attribute_t* r = info.Default("printer-resolution"))
        s.resolution = ParseResolution(AttributeText(r));
    return s;
}

std::string ResolutionText(int dpi)
{
    return std::to_string(dpi) + "dpi";
}

} // namespace

bool PrinterCapabilities::Supports(PrintQuality q) const
{
    return std::find(qualities.begin(), qualities.end(), q) != qualities.end();
}

bool PrinterCapabilities::SupportsResolution(int dpi) const
{
    return std::find(resolutions.begin(), resolutions.end(), dpi) != resolutions.end();
}

namespace {

// The printers; none, with the reason as the last error, when there are
// none or the server was not asked or did not answer.
void ListPrintersOf(const ServerConnection& server, std::vector<PrinterDescription>& out)
{
    const Destinations dests(server);
    if (dests.Count() == 0)
        server.Fail();
    for (int i = 0; i < dests.Count(); ++i) {
        const cups_dest_t* d = dests.At(i);
        if (d->instance)
            continue;
        PrinterDescription p;
        p.name = d->name;
        p.info = Utf8ToWindows1252(Option(d, "printer-info"));
        p.location = Utf8ToWindows1252(Option(d, "printer-location"));
        p.makeAndModel = Utf8ToWindows1252(Option(d, "printer-make-and-model"));
        p.isDefault = d->is_default != 0;
        out.push_back(std::move(p));
    }
}

} // namespace

std::vector<PrinterDescription> ListPrinters()
{
    ServerConnection server;
    std::vector<PrinterDescription> out;
    ListPrintersOf(server, out);
    return out;
}

std::string DefaultPrinterName()
{
    for (const PrinterDescription& p : ListPrinters())
        if (p.isDefault)
            return p.name;
    return "";
}

bool FindPrinter(const std::string& name, PrinterDescription& printer)
{
    ServerConnection server;
    std::vector<PrinterDescription> printers;
    ListPrintersOf(server, printers);
    for (PrinterDescription& p : printers) {
        if (p.name == name) {
            printer = std::move(p);
            return true;
        }
    }
    // A server that does not answer keeps its own reason.
    if (!server.GaveUp())
        FailNoPrinter(name);
    return false;
}

bool GetPrinterCapabilities(const std::string& name, PrinterCapabilities& capabilities)
{
    ServerConnection server;
    const Destinations dests(server);
    return WithDestInfo(server, dests, name, [&](cups_dest_t* dest, const DestInfo& info) {
        PrinterCapabilities c;
        c.papers = NamedPapers(dest, info);
        if (ipp_attribute_t* media = info.Supported("media")) {
            for (int i = 0; i < cups.ippGetCount(media); ++i) {
                const char* v = cups.ippGetString(media, i, nullptr);
                if (!v)
                    continue;
                const bool isMin = std::strncmp(v, "custom_min_", 11) == 0;
                const bool isMax = std::strncmp(v, "custom_max_", 11) == 0;
                if (!isMin && !isMax)
                    continue;
                pwg_media_t* pwg = cups.pwgMediaForPWG(v);
                if (!pwg)
                    continue;
                if (isMin) {
                    c.customMinWidth = pwg->width;
                    c.customMinLength = pwg->length;
                } else {
                    c.customMaxWidth = pwg->width;
                    c.customMaxLength = pwg->length;
                }
            }
            c.customPaper = c.customMaxWidth > 0 && c.customMaxLength > 0;
        }
        if (ipp_attribute_t* q = info.Supported("print-quality")) {
            for (int i = 0; i < cups.ippGetCount(q); ++i) {
                const int v = cups.ippGetInteger(q, i);
                if (v >= 3 && v <= 5)
                    c.qualities.push_back(static_cast<PrintQuality>(v));
            }
        }
        if (ipp_attribute_t* r = info.Supported("printer-resolution")) {
            for (int i = 0; i < cups.ippGetCount(r); ++i) {
                int y = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                const int x = cups.ippGetResolution(r, i, &y, &units);
                c.resolutions.push_back(units == IPP_RES_PER_INCH ? x : static_cast<int>(x * 2.54 + 0.5));
            }
        }
        capabilities = std::move(c);
        return true;
    });
}

bool GetPrinterSettings(const std::string& name, PrinterSettings& settings)
{
    ServerConnection server;
    const Destinations dests(server);
    return WithDestInfo(server, dests, name, [&](cups_dest_t* dest, const DestInfo& info) {
        PrinterSettings s = PrinterOwnDefaults(dest, info);
        // The user's own defaults come with the destination's options.
        const std::string media = Option(dest, "media");
        if (!media.empty())
            PaperOf(dest, info, media, s.paper);
        const std::string orientation = Option(dest, "orientation-requested");
        if (!orientation.empty())
            s.landscape = std::atoi(orientation.c_str()) == IPP_ORIENT_LANDSCAPE;
        const std::string quality = Option(dest, "print-quality");
        if (!quality.empty())
            ParseQuality(quality, s.quality);
        const std::string resolution = Option(dest, "printer-resolution");
        if (!resolution.empty())
            s.resolution = ParseResolution(resolution);
        settings = std::move(s);
        return true;
    });
}

bool SavePrinterSettings(const std::string& name, const PrinterSettings& settings)
{
    ServerConnection server;
    Destinations dests(server);
    cups_dest_t* dest = nullptr;
    PrinterSettings own;
    if (!WithDestInfo(server, dests, name, [&](cups_dest_t* found, const DestInfo& info) {
            dest = found;
            own = PrinterOwnDefaults(found, info);
            return true;
        }))
        return false;
    static const char* const ours[] = {"media", "orientation-requested", "print-quality", "printer-resolution"};
    for (const char* option : ours)
        dest->num_options = cups.cupsRemoveOption(option, dest->num_options, &dest->options);
    auto add = [dest](const char* option, const std::string& value) {
        dest->num_options = cups.cupsAddOption(option, value.c_str(), dest->num_options, &dest->options);
    };
    if (!settings.paper.name.empty() && settings.paper.name != own.paper.name)
        add("media", settings.paper.name);
    if (settings.landscape != own.landscape)
        add("orientation-requested", std::to_string(settings.landscape ? IPP_ORIENT_LANDSCAPE : IPP_ORIENT_PORTRAIT));
    if (settings.quality != PrintQuality::None && settings.quality != own.quality)
        add("print-quality", std::to_string(static_cast<int>(settings.quality)));
    if (settings.resolution > 0 && settings.resolution != own.resolution)
        add("printer-resolution", ResolutionText(settings.resolution));
    // The server is asked which options are its own; without its answer
    // nothing is written.
    if (cups.cupsSetDests2(server.Http(), dests.CountRef(), dests.Array()) != 0 || !server.Answering()) {
        server.Fail();
        return false;
    }
    return true;
}

bool FindPaperSize(const std::string& printer, const std::string& mediaName, PaperSize& paper)
{
    ServerConnection server;
    const Destinations dests(server);
    return WithDestInfo(server, dests, printer, [&](cups_dest_t* dest, const DestInfo& info) {
        if (!PaperOf(dest, info, mediaName, paper)) {
            Fail("Unknown paper " + mediaName + ".");
            return false;
        }
        return true;
    });
}

std::string CustomPaperName(int width, int length)
{
    if (!PrintingSystemLoaded())
        return "";
    char name[128];
    cups.pwgFormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
    return name;
}

namespace {

// A request's outcome: true when the server answered it with success.
bool Succeeded(const ServerConnection& server)
{
    if (server.Answering() && cups.cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return true;
    server.Fail();
    return false;
}

// The printer's address at the server, and the resource to post to.
struct PrinterAddress
{
    char uri[HTTP_MAX_URI];
    const char* resource;
};

PrinterAddress AddressOf(const std::string& printer)
{
    PrinterAddress a;
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, a.uri, sizeof a.uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", printer.c_str());
    a.resource = std::strchr(a.uri + std::strlen("ipp://"), '/');
    if (!a.resource)
        a.resource = "/";
    return a;
}

} // namespace

int CreatePrintJob(const std::string& printer, const std::string& title, const PrinterSettings& settings)
{
    ServerConnection server;
    if (!server.Answering()) {
        server.Fail();
        return 0;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    if (!settings.paper.name.empty())
        count = cups.cupsAddOption("media", settings.paper.name.c_str(), count, &options);
    if (settings.quality != PrintQuality::None)
        count = cups.cupsAddOption("print-quality", std::to_string(static_cast<int>(settings.quality)).c_str(), count,
                                   &options);
    if (settings.resolution > 0)
        count = cups.cupsAddOption("printer-resolution", ResolutionText(settings.resolution).c_str(), count, &options);

    const PrinterAddress address = AddressOf(printer);
    const std::string utf8Title = Windows1252ToUtf8(title);
    ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address.uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, utf8Title.c_str());
    cups.cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cups.cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cups.cupsFreeOptions(count, options);
    // The request is freed by the call.
    ipp_t* response = cups.cupsDoRequest(server.Http(), request, address.resource);
    int job = 0;
    if (Succeeded(server)) {
        ipp_attribute_t* id = response ? cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
        job = id ? cups.ippGetInteger(id, 0) : 0;
        if (job <= 0) {
            Fail("The print server made no job.");
            job = 0;
        }
    }
    cups.ippDelete(response);
    return job;
}

bool SendPrintDocument(const std::string& printer, int job, const std::string& filePath, const std::string& format)
{
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        Fail("Cannot read " + filePath + ": " + std::strerror(errno));
        return false;
    }
    ServerConnection server;
    if (!server.Answering()) {
        server.Fail();
        return false;
    }
    // The job's only document: the server prints it once it is complete.
    if (cups.cupsStartDocument(server.Http(), printer.c_str(), job, nullptr, format.c_str(), 1) !=
        HTTP_STATUS_CONTINUE) {
        server.Fail();
        return false;
    }
    char buffer[65536];
    while (file) {
        file.read(buffer, sizeof buffer);
        const std::streamsize n = file.gcount();
        if (n > 0 &&
            cups.cupsWriteRequestData(server.Http(), buffer, static_cast<std::size_t>(n)) != HTTP_STATUS_CONTINUE) {
            server.Fail();
            return false;
        }
    }
    if (file.bad()) {
        Fail("Cannot read " + filePath + ".");
        return false;
    }
    // The server takes a document even for a job that it has cancelled
    // meanwhile; the job's state in the answer says whether it will print.
    const PrinterAddress address = AddressOf(printer);
    ipp_t* response = cups.cupsGetResponse(server.Http(), address.resource);
    bool sent = Succeeded(server);
    ipp_attribute_t* state = response ? cups.ippFindAttribute(response, "job-state", IPP_TAG_ENUM) : nullptr;
    if (sent && !response) {
        // A server that closes the connection at the document (its printer
        // gone meanwhile) leaves no error of the printing system's own.
        Fail("The print server closed the connection without an answer.");
        sent = false;
    } else if (sent && state && cups.ippGetInteger(state, 0) == IPP_JSTATE_CANCELED) {
        Fail("The job was cancelled on the print server.");
        sent = false;
    } else if (sent && state && cups.ippGetInteger(state, 0) == IPP_JSTATE_ABORTED) {
        Fail("The print server aborted the job.");
        sent = false;
    }
    cups.ippDelete(response);
    return sent;
}

bool CancelPrintJob(const std::string& printer, int job)
{
    ServerConnection server;
    if (!server.Answering()) {
        server.Fail();
        return false;
    }
    cups.cupsCancelJob2(server.Http(), printer.c_str(), job, 0);
    return Succeeded(server);
}

void SetPrintServerTimeLimit(std::chrono::milliseconds limit)
{
    timeLimitMs = limit.count();
    silentUntil = Clock::time_point::min().time_since_epoch().count();
}

bool PrintServerDidNotAnswer()
{
    return lastErrorIsSilence;
}

std::string LastPrinterError()
{
    return lastError;
}

void UsePrintingSystemLibrary(const std::string& file)
{
    const std::lock_guard<std::mutex> lock(libraryMutex);
    libraryFile = file.empty() ? DefaultPrintingLibrary : file;
    libraryTried = false;
    libraryLoaded = false;
}
