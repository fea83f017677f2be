#pragma once
// A private print server for the tests: Debian's cupsd on a Unix socket in a
// folder of its own under the build tree, with two printers that hold every
// job in the spool folder (they are stopped, so nothing is ever sent on):
//
//   "Studio"  a printer of our own description (data/cups/QuillmarkStudio.ppd):
//             A4 (the default), A5 and Letter with 4.23 mm margins, any size
//             from 1 x 1 inch to 297 x 420 mm, 300, 600 and 1200 dpi; the
//             server's default printer.
//   "Raw"     a raw queue: no paper sizes, no qualities.
//
// The test process is pointed at it alone (CUPS_SERVER, CUPS_SERVERROOT,
// HOME, CUPS_USER), so no test sees or changes the machine's printers or the
// real user's printer defaults. The server refuses to run as root; when the
// tests do, it runs as the system user lp. It is ended by its process ID.
//
// One server serves the whole test process; Reset() forgets the user's
// printer defaults between tests. A server that cannot start fails the test
// with the reason (PrintServer::Get() throws). A test may restart it (its
// jobs and printers stay) or end it (the next Get() starts another).
//
// Print servers that take connections and never answer: the process's server
// stopped (StoppedPrintServer), and a socket of the test's own that says
// nothing (SilentPrintServer).

#include "platform/TestFiles.h"
#include "platform/system/Printers.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef QM_BUILD_DIR
#error "QM_BUILD_DIR must name the build folder"
#endif

class PrintServer
{
public:
    // The process's server, started on first use.
    static PrintServer& Get()
    {
        static bool endAtExit = false;
        static std::string failure;
        PrintServer*& server = Current();
        if (!server && failure.empty()) {
            try {
                server = new PrintServer();
                if (!endAtExit)
                    std::atexit(End);
                endAtExit = true;
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }
        if (!server)
            throw std::runtime_error("the private print server did not start: " + failure);
        return *server;
    }

    // Ends the process's server by its process ID, continuing it first if
    // it is stopped.
    static void End()
    {
        PrintServer*& server = Current();
        if (server && server->stopped_)
            server->Continue();
        delete server;
        server = nullptr;
    }

    // The server stops (SIGSTOP): the system still takes connections on its
    // socket, and nothing answers them. Continue() lets it go on.
    void Stop()
    {
        ASSERT_FALSE(stopped_);
        ASSERT_EQ(0, ::kill(pid_, SIGSTOP));
        int status = 0;
        ASSERT_EQ(pid_, ::waitpid(pid_, &status, WUNTRACED));
        ASSERT_TRUE(WIFSTOPPED(status)) << status;
        stopped_ = true;
    }
    void Continue()
    {
        if (!stopped_)
            return;
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, WCONTINUED);
        stopped_ = false;
    }

    // Ends the server and starts it again on the same folders: the jobs it
    // keeps and its printers stay.
    void Restart()
    {
        EndProcess();
        Start(program_, uid_, gid_);
    }

    // Ends the server and starts it again without one of its printers, as
    // if an administrator had removed it meanwhile (the jobs it keeps stay);
    // RestartWithAllPrinters() brings every printer back.
    void RestartWithout(const std::string& printer)
    {
        EndProcess();
        const std::string conf = folder_ + "/root/printers.conf";
        if (allPrinters_.empty())
            allPrinters_ = file_test::ReadFile(conf);
        std::istringstream in(file_test::ReadFile(conf));
        std::string kept, line;
        bool skipping = false;
        while (std::getline(in, line)) {
            if (line == "<Printer " + printer + ">" || line == "<DefaultPrinter " + printer + ">")
                skipping = true;
            if (!skipping)
                kept += line + "\n";
            if (skipping && (line == "</Printer>" || line == "</DefaultPrinter>"))
                skipping = false;
        }
        WriteFile(conf, kept);
        Start(program_, uid_, gid_);
    }
    void RestartWithAllPrinters()
    {
        if (allPrinters_.empty())
            return;
        EndProcess();
        WriteFile(folder_ + "/root/printers.conf", allPrinters_);
        allPrinters_.clear();
        Start(program_, uid_, gid_);
    }

    const std::string& Folder() const { return folder_; }
    const std::string& Socket() const { return socket_; }
    std::string SpoolFolder() const { return folder_ + "/spool"; }
    std::string HomeFolder() const { return folder_ + "/home"; }
    std::string UserOptionsFile() const { return HomeFolder() + "/.cups/lpoptions"; }
    pid_t Pid() const { return pid_; }

    // The spooled document of a job (its first file).
    std::string SpooledDocument(int job) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/d%05d-001", job);
        return SpoolFolder() + name;
    }

    std::string UserOptions() const { return file_test::ReadFile(UserOptionsFile()); }
    std::string ErrorLog() const { return file_test::ReadFile(folder_ + "/log/error_log"); }

    // Forgets the user's printer defaults and the jobs of earlier tests.
    void Reset()
    {
        std::error_code ignored;
        std::filesystem::remove(UserOptionsFile(), ignored);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nullptr, CUPS_JOBID_ALL, 1);
    }

    ~PrintServer()
    {
        EndProcess();
        if (!folder_.empty() && !std::getenv("QM_KEEP_PRINT_SERVER")) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

private:
    static PrintServer*& Current()
    {
        static PrintServer* server = nullptr;
        return server;
    }

    PrintServer()
    {
        namespace fs = std::filesystem;
        const std::string cupsd = "/usr/sbin/cupsd";
        if (::access(cupsd.c_str(), X_OK) != 0)
            throw std::runtime_error(cupsd + " is missing (Debian's cups-daemon; tools/deps.sh installs it)");

        // Who runs the server: lp when we are root.
        uid_t uid = ::getuid();
        gid_t gid = ::getgid();
        if (uid == 0) {
            const passwd* lp = ::getpwnam("lp");
            if (!lp)
                throw std::runtime_error("running as root, and there is no user lp to run cupsd as");
            uid = lp->pw_uid;
            gid = lp->pw_gid;
        }

        const fs::path base = fs::path(QM_BUILD_DIR) / "print-server";
        fs::create_directories(base);
        ::chmod(base.c_str(), 0755);
        std::string pattern = (base / "run-XXXXXX").string();
        if (!::mkdtemp(&pattern[0]))
            throw std::runtime_error("cannot make a folder under " + base.string());
        folder_ = pattern;
        // The server user must reach the folder; when some folder above the
        // build tree shuts it out, the run goes to the temporary folder.
        if (::getuid() == 0 && !Reachable(folder_, uid, gid)) {
            fs::remove_all(folder_);
            pattern = (fs::temp_directory_path() / "qm-print-server-XXXXXX").string();
            if (!::mkdtemp(&pattern[0]))
                throw std::runtime_error("cannot make a folder in the temporary folder");
            folder_ = pattern;
        }
        socket_ = folder_ + "/cups.sock";
        if (socket_.size() >= sizeof(sockaddr_un{}.sun_path))
            throw std::runtime_error("the socket path is too long for a Unix socket: " + socket_);

        for (const char* sub : {"root/ppd", "spool/tmp", "cache", "state", "log", "client", "home"})
            fs::create_directories(folder_ + "/" + sub);
        WriteFile(folder_ + "/root/cups-files.conf", "ServerRoot " + folder_ +
                                                         "/root\n"
                                                         "RequestRoot " +
                                                         folder_ +
                                                         "/spool\n"
                                                         "TempDir " +
                                                         folder_ +
                                                         "/spool/tmp\n"
                                                         "CacheDir " +
                                                         folder_ +
                                                         "/cache\n"
                                                         "StateDir " +
                                                         folder_ +
                                                         "/state\n"
                                                         "DataDir /usr/share/cups\n"
                                                         "ServerBin /usr/lib/cups\n"
                                                         "ErrorLog " +
                                                         folder_ +
                                                         "/log/error_log\n"
                                                         "AccessLog " +
                                                         folder_ +
                                                         "/log/access_log\n"
                                                         "PageLog " +
                                                         folder_ +
                                                         "/log/page_log\n"
                                                         "FileDevice Yes\n");
        WriteFile(folder_ + "/root/cupsd.conf", "Listen " + socket_ +
                                                    "\n"
                                                    "LogLevel debug\n"
                                                    "Browsing No\n"
                                                    "WebInterface No\n"
                                                    "DefaultAuthType None\n"
                                                    // Jobs stay with their files, for the tests to read.
                                                    "PreserveJobFiles Yes\n"
                                                    "MaxJobs 0\n"
                                                    "<Location />\nOrder allow,deny\nAllow all\n</Location>\n");
        WriteFile(folder_ + "/root/printers.conf", "<DefaultPrinter Studio>\n"
                                                   "Info Quillmark Studio Printer\n"
                                                   "Location Test bench\n"
                                                   "DeviceURI file:///dev/null\n"
                                                   "State Stopped\n"
                                                   "StateMessage Holds every job for the tests\n"
                                                   "Accepting Yes\n"
                                                   "Shared No\n"
                                                   "</DefaultPrinter>\n"
                                                   "<Printer Raw>\n"
                                                   "Info Raw queue\n"
                                                   "DeviceURI file:///dev/null\n"
                                                   "State Stopped\n"
                                                   "Accepting Yes\n"
                                                   "Shared No\n"
                                                   "</Printer>\n");
        fs::copy_file(std::string(QM_TEST_DATA) + "/platform/data/cups/QuillmarkStudio.ppd",
                      folder_ + "/root/ppd/Studio.ppd");
        // printers.conf must be private to the server, like the real one.
        ::chmod((folder_ + "/root/printers.conf").c_str(), 0600);
        ChownAll(folder_, uid, gid);
        ::chmod(folder_.c_str(), 0755);

        // The client side: this process talks to our server alone.
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        ::setenv("CUPS_SERVERROOT", (folder_ + "/client").c_str(), 1);
        ::setenv("HOME", HomeFolder().c_str(), 1);
        ::setenv("CUPS_USER", "tester", 1);
        ::unsetenv("PRINTER");
        ::unsetenv("LPDEST");
        cupsSetServer(nullptr);
        cupsSetUser(nullptr);

        // Debian's AppArmor profile for cupsd keeps the system's server to
        // the system's folders; a copy of the program is not bound by it.
        std::string program = cupsd;
        if (ConfinedByAppArmor(cupsd) || std::getenv("QM_PRINT_SERVER_COPY")) {
            program = folder_ + "/bin/cupsd";
            fs::create_directories(folder_ + "/bin");
            fs::copy_file(cupsd, program);
            ::chmod(program.c_str(), 0755);
            ::chmod((folder_ + "/bin").c_str(), 0755);
        }
        program_ = program;
        uid_ = uid;
        gid_ = gid;
        Start(program_, uid_, gid_);
    }

    static bool ConfinedByAppArmor(const std::string& program)
    {
        std::ifstream profiles("/sys/kernel/security/apparmor/profiles");
        std::string line;
        while (std::getline(profiles, line))
            if (line.rfind(program + " ", 0) == 0 && line.find("(enforce)") != std::string::npos)
                return true;
        return false;
    }

    static bool Reachable(const std::string& folder, uid_t uid, gid_t gid)
    {
        // Every folder above must let the server user pass.
        std::filesystem::path p = std::filesystem::path(folder).parent_path();
        for (; !p.empty(); p = p.parent_path()) {
            struct stat st;
            if (::stat(p.c_str(), &st) != 0)
                return false;
            const bool pass = (st.st_uid == uid && (st.st_mode & S_IXUSR)) ||
                              (st.st_gid == gid && (st.st_mode & S_IXGRP)) || (st.st_mode & S_IXOTH);
            if (!pass)
                return false;
            if (p == p.root_path())
                break;
        }
        return true;
    }

    static void ChownAll(const std::string& folder, uid_t uid, gid_t gid)
    {
        if (::geteuid() != 0)
            return;
        if (::chown(folder.c_str(), uid, gid) != 0)
            throw std::runtime_error("cannot hand " + folder + " to the server user");
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(e.path().c_str(), uid, gid) != 0)
                throw std::runtime_error("cannot hand " + e.path().string() + " to the server user");
    }

    void Start(const std::string& cupsd, uid_t uid, gid_t gid)
    {
        const std::string conf = folder_ + "/root/cupsd.conf";
        const std::string files = folder_ + "/root/cups-files.conf";
        const std::string out = folder_ + "/log/cupsd.out";
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (outFd < 0)
            throw std::runtime_error("cannot write " + out);
        const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const bool switchUser = ::geteuid() == 0;
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(outFd);
            if (nullFd >= 0)
                ::close(nullFd);
            throw std::runtime_error("fork failed");
        }
        if (pid == 0) {
            // Only async-signal-safe calls from here on.
            if (nullFd >= 0)
                ::dup2(nullFd, 0);
            ::dup2(outFd, 1);
            ::dup2(outFd, 2);
            if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                ::_exit(126);
            // A test process that dies (a time-out) takes its server with it,
            // also a stopped one; set after the change of user, which clears it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(125);
            ::execl(cupsd.c_str(), cupsd.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(outFd);
        if (nullFd >= 0)
            ::close(nullFd);
        pid_ = pid;

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Answers()) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("cupsd ended at once (status " + std::to_string(status) + "): " +
                                         file_test::ReadFile(out) + file_test::ReadFile(folder_ + "/log/error_log"));
            }
            if (std::chrono::steady_clock::now() > deadline) {
                const std::string log = file_test::ReadFile(folder_ + "/log/error_log");
                EndProcess();
                throw std::runtime_error("cupsd did not answer on " + socket_ + " within 20 s: " + log);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    bool Answers() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_.c_str());
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    void EndProcess()
    {
        Continue();
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            int status = 0;
            while (::waitpid(pid_, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(pid_, SIGKILL);
                    ::waitpid(pid_, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            pid_ = -1;
        }
    }

    static void WriteFile(const std::string& path, const std::string& text)
    {
        std::ofstream f(path, std::ios::binary);
        f << text;
        if (!f.flush())
            throw std::runtime_error("cannot write " + path);
    }

    std::string folder_;
    std::string socket_;
    std::string program_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    pid_t pid_ = -1;
    bool stopped_ = false;
    std::string allPrinters_; // printers.conf before RestartWithout
};

// The process's server without one of its printers for as long as this
// lives, then with all of them again.
class PrinterRemoved
{
public:
    explicit PrinterRemoved(const std::string& printer) { PrintServer::Get().RestartWithout(printer); }
    ~PrinterRemoved() { PrintServer::Get().RestartWithAllPrinters(); }
    PrinterRemoved(const PrinterRemoved&) = delete;
    PrinterRemoved& operator=(const PrinterRemoved&) = delete;
};

// Tests that talk to the private print server.
class PrintServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        try {
            PrintServer::Get().Reset();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    // The process's server (another one after a test ended it).
    PrintServer& Server() { return PrintServer::Get(); }
};

// A print server that takes connections and never answers, for as long as
// this lives. Calls to the print server give up after a short time meanwhile
// (a tenth of a second of waiting for an answer), so that no test waits long.
class HungPrintServer
{
public:
    HungPrintServer() { SetPrintServerTimeLimit(std::chrono::milliseconds(100)); }
    virtual ~HungPrintServer() { SetPrintServerTimeLimit(std::chrono::seconds(10)); }
    HungPrintServer(const HungPrintServer&) = delete;
    HungPrintServer& operator=(const HungPrintServer&) = delete;

    // The next call asks the server again, as if none had given up on it.
    void AskAgain() { SetPrintServerTimeLimit(std::chrono::milliseconds(100)); }
};

// The process's server, stopped (SIGSTOP). At the end it is continued and
// ended by its process ID; the next PrintServer::Get() starts another.
class StoppedPrintServer : public HungPrintServer
{
public:
    StoppedPrintServer() { PrintServer::Get().Stop(); }
    ~StoppedPrintServer() override { PrintServer::End(); }
};

// A socket of the test's own, in the private server's folder, that takes
// every connection and says nothing; the process is pointed at it instead of
// the private server while this lives.
class SilentPrintServer : public HungPrintServer
{
public:
    SilentPrintServer()
    {
        const std::string path = PrintServer::Get().Folder() + "/silent.sock";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 64) != 0) {
            ADD_FAILURE() << "cannot listen on " << path << ": " << std::strerror(errno);
            return;
        }
        // The connections it takes are kept open, unanswered, until the end.
        acceptor_ = std::thread([this] {
            for (int connection; (connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                connections_.push_back(connection);
        });
        const char* server = std::getenv("CUPS_SERVER");
        former_ = server ? server : "";
        ::setenv("CUPS_SERVER", path.c_str(), 1);
        cupsSetServer(nullptr);
    }
    ~SilentPrintServer() override
    {
        ::setenv("CUPS_SERVER", former_.c_str(), 1);
        cupsSetServer(nullptr);
        if (listener_ >= 0) {
            // Ends the accept under way.
            ::shutdown(listener_, SHUT_RDWR);
            if (acceptor_.joinable())
                acceptor_.join();
            ::close(listener_);
        }
        for (int connection : connections_)
            ::close(connection);
    }

private:
    int listener_ = -1;
    std::thread acceptor_;
    std::vector<int> connections_;
    std::string former_;
};

// Both kinds, for the tests that meet each.
enum class HungServerKind
{
    Stopped,
    Silent
};

inline std::unique_ptr<HungPrintServer> MakeHungPrintServer(HungServerKind kind)
{
    if (kind == HungServerKind::Stopped)
        return std::make_unique<StoppedPrintServer>();
    return std::make_unique<SilentPrintServer>();
}

inline std::string HungServerName(const ::testing::TestParamInfo<HungServerKind>& info)
{
    return info.param == HungServerKind::Stopped ? "Stopped" : "Silent";
}
