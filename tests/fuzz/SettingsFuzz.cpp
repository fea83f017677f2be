// The per-user settings file: read through the INI store as the program
// reads its settings, then the store's promises: what Format writes reads
// back entry for entry, any text stored comes back byte for byte, and the
// file store reads what the parser reads.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/system/SettingsStore.h"

namespace {

// The program's sections and entries.
const char* const kSettings[] = {"PackTemplate", "MountType", "ServiceType", "MKDiscount",
                                 "VATInclusive", "Version",   "Updater"};

bool SameDocument(const IniDocument& a, const IniDocument& b)
{
    if (a.Sections().size() != b.Sections().size())
        return false;
    for (std::size_t s = 0; s < a.Sections().size(); ++s) {
        const IniDocument::Section& x = a.Sections()[s];
        const IniDocument::Section& y = b.Sections()[s];
        if (x.name != y.name || x.entries.size() != y.entries.size())
            return false;
        for (std::size_t e = 0; e < x.entries.size(); ++e)
            if (x.entries[e].name != y.entries[e].name || x.entries[e].value != y.entries[e].value)
                return false;
    }
    return true;
}

// One file per fuzzing process, rewritten for every input.
const std::string& ScratchFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/qm_settings_fuzz_XXXXXX";
        const int fd = ::mkstemp(&name[0]);
        fuzz::Check(fd >= 0, "a scratch file can be made");
        ::close(fd);
        std::atexit([] { ::unlink(ScratchFile().c_str()); });
        return name;
    }();
    return path;
}

void WriteScratch(const std::string& bytes)
{
    const int fd = ::open(ScratchFile().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    fuzz::Check(fd >= 0, "the scratch file opens");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        fuzz::Check(n > 0, "the scratch file takes the input");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Bytes(data, size);
    IniDocument document = IniDocument::Parse(text);

    WriteScratch(text);
    const IniSettingsStore store(ScratchFile());
    for (const char* entry : kSettings) {
        const std::string* parsed = document.Find("Settings", entry);
        std::string stored;
        const bool found = store.ReadString("Settings", entry, stored);
        fuzz::Check(found == (parsed != nullptr) && (!found || stored == *parsed),
                    "the file store reads what the parser reads");
        int number = 0;
        store.ReadInt("Settings", entry, number);
    }

    fuzz::Check(SameDocument(IniDocument::Parse(document.Format()), document), "a formatted document reads back");

    // Any text, as a path or a window placement would be stored.
    const std::string value = text.substr(0, 200);
    document.Set("Settings", "PackTemplate", value);
    document.Set("WndPos", "Main", value);
    const IniDocument again = IniDocument::Parse(document.Format());
    const std::string* back = again.Find("Settings", "PackTemplate");
    fuzz::Check(back && *back == value, "a stored text comes back byte for byte");
    fuzz::Check(SameDocument(again, document), "a changed document reads back");
    return 0;
}
