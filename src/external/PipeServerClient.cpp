#include "external/PipeServerClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using Clock = std::chrono::steady_clock;

std::string field(const std::wstring& text) {
    return toUtf8(text);
}
std::string field(double value) {
    return formatNumber(value);
}
std::string field(int value) {
    return std::to_string(value);
}

template <class... Args>
MessageFields request(const char* operation, const Args&... args) {
    return MessageFields{operation, field(args)...};
}

// The numbers of a reply; a field that is no number makes the whole reply invalid.
struct ReplyReader {
    const MessageFields& fields;
    bool valid = true;

    long status() { return static_cast<long>(integer(0)); }
    long long integer(std::size_t i) {
        const auto value = parseInteger(fields[i]);
        valid = valid && value.has_value();
        return value.value_or(0);
    }
    double number(std::size_t i) {
        const auto value = parseNumber(fields[i]);
        valid = valid && value.has_value();
        return value.value_or(0);
    }
    std::wstring text(std::size_t i) const { return fromUtf8(fields[i]); }
};

int remainingMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for events on the socket until the deadline; false on timeout or error.
bool waitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, remainingMilliseconds(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool isExecutableFile(const std::string& program) {
    struct stat info {};
    return !program.empty() && ::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(program.c_str(), X_OK) == 0;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void execServer(const std::string& program, int socket, int nullDevice) {
    ::dup2(socket, STDIN_FILENO);
    ::dup2(socket, STDOUT_FILENO);
    ::dup2(nullDevice, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(127);
}

}  // namespace

std::unique_ptr<PipeServerClient> PipeServerClient::start(const std::string& program,
                                                          std::chrono::milliseconds timeout) {
    if (!isExecutableFile(program)) return nullptr;
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return nullptr;
    const int nullDevice = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) execServer(program, sockets[1], nullDevice);
    ::close(sockets[1]);
    if (nullDevice >= 0) ::close(nullDevice);
    if (pid < 0) {
        ::close(sockets[0]);
        return nullptr;
    }
    return std::unique_ptr<PipeServerClient>(new PipeServerClient(sockets[0], pid, timeout));
}

PipeServerClient::PipeServerClient(int socket, pid_t pid, std::chrono::milliseconds timeout)
    : socket_(socket), pid_(pid), timeout_(timeout) {}

PipeServerClient::~PipeServerClient() {
    stop();
}

void PipeServerClient::stop() const {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

bool PipeServerClient::isAlive() const {
    if (socket_ < 0) return false;
    int exitStatus = 0;
    if (::waitpid(pid_, &exitStatus, WNOHANG) == pid_) {
        pid_ = -1;  // reaped: nothing left to stop
        stop();
        return false;
    }
    return true;
}

bool PipeServerClient::sendAll(const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(socket_, POLLOUT, deadline)) return false;
        // MSG_NOSIGNAL: a server that has gone gives an error here, never SIGPIPE.
        const ssize_t n =
            ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<MessageFields> PipeServerClient::receive(Clock::time_point deadline) {
    std::string buffer;
    char chunk[8192];
    for (;;) {
        MessageFields fields;
        std::size_t used = 0;
        switch (decodeMessage(buffer, fields, used)) {
            case DecodeResult::Complete:
                return fields;
            case DecodeResult::Malformed:
                return std::nullopt;
            case DecodeResult::Incomplete:
                break;
        }
        if (!waitFor(socket_, POLLIN, deadline)) return std::nullopt;
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return std::nullopt;  // the server has closed its end or failed
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::optional<MessageFields> PipeServerClient::call(const MessageFields& request,
                                                    std::size_t replyFields,
                                                    std::size_t extraFields) {
    if (!isAlive()) return std::nullopt;
    const auto deadline = Clock::now() + timeout_;
    auto reply = sendAll(encodeMessage(request), deadline) ? receive(deadline) : std::nullopt;
    if (!reply || reply->size() < replyFields || reply->size() > replyFields + extraFields ||
        !parseInteger(reply->front())) {
        stop();
        return std::nullopt;
    }
    return reply;
}

long PipeServerClient::AttachLibrary(const std::wstring& libraryPath, bool& attached) {
    const auto reply = call(request("AttachLibrary", libraryPath), 2);
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    const long status = r.status();
    attached = r.integer(1) != 0;
    return status;
}

long PipeServerClient::Release_Template_() {
    const auto reply = call(request("Release_Template_"), 1);
    return reply ? ReplyReader{*reply}.status() : kFailed;
}

long PipeServerClient::GetCalculationErrors_(ErrorCounters& counters) {
    const auto reply = call(request("GetCalculationErrors_"), 1 + counters.size());
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    ErrorCounters read{};
    for (std::size_t i = 0; i < counters.size(); ++i)
        read[i] = static_cast<std::int32_t>(r.integer(i + 1));
    if (!r.valid) return kFailed;
    counters = read;
    return r.status();
}

long PipeServerClient::Init_Template3_(std::wstring& programId, std::wstring& package, int zero,
                                       long& handle, const std::wstring& tag,
                                       const std::wstring& contextText) {
    templateFailure_.clear();
    // A server may add why the template failed as a fifth field.
    const auto reply =
        call(request("Init_Template3_", programId, package, zero, tag, contextText), 4, 1);
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    const long newHandle = static_cast<long>(r.integer(3));
    if (!r.valid) return kFailed;
    if (reply->size() > 4) templateFailure_ = r.text(4);
    programId = r.text(1);
    package = r.text(2);
    handle = newHandle;
    return r.status();
}

long PipeServerClient::CalcProp_(double T, double P, std::wstring& x, int c, int n, int nameLen,
                                 const std::wstring& components, const std::wstring& property,
                                 int nProp, int propLen, const std::wstring& phase, int nPhase,
                                 int phaseLen, const std::wstring& mixture, int mixLen,
                                 std::wstring& results, int capacity, int expected,
                                 std::wstring& status, int& err) {
    const auto reply = call(
        request("CalcProp_", T, P, x, c, n, nameLen, components, property, nProp, propLen, phase,
                nPhase, phaseLen, mixture, mixLen, results, capacity, expected, status, err),
        5);
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    const int newErr = static_cast<int>(r.integer(4));
    if (!r.valid) return kFailed;
    x = r.text(1);
    results = r.text(2);
    status = r.text(3);
    err = newErr;
    return r.status();
}

long PipeServerClient::CalcEquilibrium_(const std::wstring& flashType, double T, double P,
                                        std::wstring& x, int n, int nameLen,
                                        const std::wstring& components,
                                        const std::wstring& property, int nProp, int propLen,
                                        double& o1, double& o2, double& o3, double& o4, double& o5,
                                        std::wstring& a1, std::wstring& a2, std::wstring& a3,
                                        std::wstring& results, int capacity, int expected,
                                        std::wstring& status, int& err) {
    const auto reply = call(
        request("CalcEquilibrium_", flashType, T, P, x, n, nameLen, components, property, nProp,
                propLen, o1, o2, o3, o4, o5, a1, a2, a3, results, capacity, expected, status, err),
        13);
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    double outputs[5];
    for (std::size_t i = 0; i < 5; ++i) outputs[i] = r.number(2 + i);
    const int newErr = static_cast<int>(r.integer(12));
    if (!r.valid) return kFailed;
    x = r.text(1);
    o1 = outputs[0];
    o2 = outputs[1];
    o3 = outputs[2];
    o4 = outputs[3];
    o5 = outputs[4];
    a1 = r.text(7);
    a2 = r.text(8);
    a3 = r.text(9);
    results = r.text(10);
    status = r.text(11);
    err = newErr;
    return r.status();
}

long PipeServerClient::SwapGlobalPropertySpec_(const std::wstring& propertySpec,
                                               const std::wstring& henrysConstantID,
                                               const std::wstring& chemistryID, int flag,
                                               const std::wstring& empty, int minusOne, int& err) {
    const auto reply = call(request("SwapGlobalPropertySpec_", propertySpec, henrysConstantID,
                                    chemistryID, flag, empty, minusOne, err),
                            2);
    if (!reply) return kFailed;
    ReplyReader r{*reply};
    const int newErr = static_cast<int>(r.integer(1));
    if (!r.valid) return kFailed;
    err = newErr;
    return r.status();
}

}  // namespace qxm
