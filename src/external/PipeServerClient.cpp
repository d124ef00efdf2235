/*
 * Runs a calculation server as a child process and talks to it over one socket pair, which the
 * child sees as its standard input and output. Requests are written into requests_, sent in one
 * go, and the replies are then taken from received_ in the order of the requests. Each reply is
 * decoded into reply_, checked for its number of fields and copied into its call record before the
 * next one is read. These buffers are shared by the calls, so one exchange must end before another
 * begins. A failed send, a missing reply or one of the wrong shape stops the server, and later
 * calls then fail at once.
 */
#include "external/PipeServerClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>

#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

using Clock = std::chrono::steady_clock;

using external::EquilibriumCall;
using external::PropertyCall;
using external::PropertySpecCall;
using external::TemplateCall;

// The cast to an unsigned type keeps a negative wchar_t from passing as a value below 0x80.
bool isAscii(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

// A request's arguments, each written as its field. Names are ASCII as a rule: their
// characters are their bytes, written in place.
void add(MessageWriter& w, const std::wstring& text) {
    if (!isAscii(text)) {
        w.text(toUtf8(text));
        return;
    }
    // The length is given before the characters are written, and text.size() is the byte count
    // only because the check above has left one byte per character.
    w.sized(text.size(), [&text](std::string& out) {
        for (const wchar_t c : text) out += static_cast<char>(c);
    });
}
void add(MessageWriter& w, std::string_view text) {
    w.text(text);
}
void add(MessageWriter& w, double value) {
    w.number(value);
}
void add(MessageWriter& w, int value) {
    w.integer(value);
}

// Appends the request of operation with its arguments to out.
template <class... Args>
void writeRequest(std::string& out, std::string_view operation, const Args&... args) {
    // The field count covers the operation name and one field per argument: a request without
    // arguments announces 1, AttachLibrary with its path 2.
    MessageWriter w(out, 1 + sizeof...(Args));
    w.text(operation);
    (add(w, args), ...);
}

// The numbers of a reply; a field that is no number makes the whole reply invalid.
struct ReplyReader {
    // A reference to the client's reply, so a reader must be done before the next reply is
    // decoded.
    const MessageFieldViews& fields;
    bool valid = true;

    // receive has already refused a reply whose first field is no integer, so reading the status
    // after the check of valid cannot spoil it.
    long status() { return static_cast<long>(integer(0)); }
    long long integer(std::size_t i) {
        const auto value = parseInteger(fields[i]);
        // Once false, valid stays false, so a reader can fetch several numbers and check once. The
        // index itself is not checked: the field count tested in receive covers it.
        valid = valid && value.has_value();
        return value.value_or(0);
    }
    double number(std::size_t i) {
        const auto value = parseNumber(fields[i]);
        valid = valid && value.has_value();
        return value.value_or(0);
    }
    std::wstring wideText(std::size_t i) const { return fromUtf8(fields[i]); }
    // Into text, whose storage is kept where it is large enough.
    void text(std::size_t i, std::string& text) const { text.assign(fields[i]); }
};

// Each call of a calculation: its request (err the text of its error code argument), the
// shape of its reply and how the reply is read. A reply whose values are not numbers where
// numbers belong changes nothing and fails the call.
struct ReplyShape {
    // The fewest fields the reply may have, its status included; up to extraFields more are
    // accepted.
    std::size_t fields;
    std::size_t extraFields = 0;
};

// A server may add why the template failed as a fifth field.
ReplyShape shapeOf(const TemplateCall&) {
    return {4, 1};
}
ReplyShape shapeOf(const PropertySpecCall&) {
    // The status and the error code.
    return {2};
}
ReplyShape shapeOf(const PropertyCall&) {
    // The status, the texts of x, results and status, and the error code.
    return {5};
}
ReplyShape shapeOf(const EquilibriumCall&) {
    // The status, x, the five scalars in fields 2 to 6, a1 to a3 in 7 to 9, results, status and
    // the error code in field 12.
    return {13};
}

// A template request carries no error code, so the first call after it must still be given the
// calculation's starting code. This overload wins over the template below because a plain function
// is preferred on an equal match.
bool takesErrorCode(const TemplateCall&) {
    return false;
}
template <class Call>
bool takesErrorCode(const Call&) {
    return true;
}

// The unused error code keeps the signature like that of the other requests, so that one visitor
// can write them all.
void writeRequest(std::string& out, const TemplateCall& c, std::string_view) {
    writeRequest(out, "Init_Template3_", c.programId, c.package, c.zero, c.tag, c.contextText);
}
void writeRequest(std::string& out, const PropertySpecCall& c, std::string_view err) {
    writeRequest(out, "SwapGlobalPropertySpec_", c.propertySpec, c.henrysConstantID, c.chemistryID,
                 c.flag, c.empty, c.minusOne, err);
}
void writeRequest(std::string& out, const PropertyCall& c, std::string_view err) {
    writeRequest(out, "CalcProp_", c.T, c.P, c.x, c.c, c.n, c.nameLen, c.components, c.property,
                 c.nProp, c.propLen, c.phase, c.nPhase, c.phaseLen, c.mixture, c.mixLen, c.results,
                 c.capacity, c.expected, c.status, err);
}
void writeRequest(std::string& out, const EquilibriumCall& c, std::string_view err) {
    writeRequest(out, "CalcEquilibrium_", c.flashType, c.T, c.P, c.x, c.n, c.nameLen, c.components,
                 c.property, c.nProp, c.propLen, c.o[0], c.o[1], c.o[2], c.o[3], c.o[4], c.a1, c.a2,
                 c.a3, c.results, c.capacity, c.expected, c.status, err);
}

constexpr long kFailed = PipeServerClient::kFailed;

// The handle is parsed before anything is assigned, so an invalid reply leaves the record as it
// was sent.
long take(TemplateCall& c, const MessageFieldViews& reply, int&) {
    ReplyReader r{reply};
    const long newHandle = static_cast<long>(r.integer(3));
    if (!r.valid) return kFailed;
    // A reply of four fields leaves the failure text as it was.
    if (reply.size() > 4) c.failure = r.wideText(4);
    c.programId = r.wideText(1);
    c.package = r.wideText(2);
    c.handle = newHandle;
    return r.status();
}

long take(PropertySpecCall&, const MessageFieldViews& reply, int& err) {
    ReplyReader r{reply};
    const int newErr = static_cast<int>(r.integer(1));
    if (!r.valid) return kFailed;
    err = newErr;
    return r.status();
}

// Only the numbers outside the arrays are checked here. The arrays stay texts, to be parsed by
// whoever reads the record.
long take(PropertyCall& c, const MessageFieldViews& reply, int& err) {
    ReplyReader r{reply};
    const int newErr = static_cast<int>(r.integer(4));
    if (!r.valid) return kFailed;
    r.text(1, c.x);
    r.text(2, c.results);
    r.text(3, c.status);
    err = newErr;
    return r.status();
}

long take(EquilibriumCall& c, const MessageFieldViews& reply, int& err) {
    ReplyReader r{reply};
    std::array<double, 5> outputs{};
    // Gathered in a local array first: if the fourth of the five is unreadable, the first three
    // must not have reached the record.
    for (std::size_t i = 0; i < outputs.size(); ++i) outputs[i] = r.number(2 + i);
    const int newErr = static_cast<int>(r.integer(12));
    if (!r.valid) return kFailed;
    r.text(1, c.x);
    c.o = outputs;
    r.text(7, c.a1);
    r.text(8, c.a2);
    r.text(9, c.a3);
    r.text(10, c.results);
    r.text(11, c.status);
    err = newErr;
    return r.status();
}

// Never negative, because poll takes a negative timeout as a wait without end. Fractions are cut
// off: 1.9 ms left gives 1, and 0.4 ms gives 0, with which poll only looks and returns.
int remainingMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for any of events on the socket until the deadline: the events that came, none on
// timeout or error.
short waitFor(int socket, short events, Clock::time_point deadline) {
    // An interrupted wait starts again with the time then left, so signals cannot stretch it past
    // the deadline.
    for (;;) {
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, remainingMilliseconds(deadline));
        // poll also reports a hang-up or an error that was not asked for. The caller's next send
        // or read then meets the failure itself.
        if (ready > 0) return entry.revents;
        if (ready == 0 || errno != EINTR) return 0;
    }
}

// The check for a regular file is needed because a directory can pass the execute test too.
// Checking before the fork lets start return null, where a failed exec would only show as a closed
// socket.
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
    // execv wants pointers to non-const characters but does not change the strings.
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ::_exit(127);
}

}  // namespace

// Null means that no server process was made. A program that passes the check but cannot be
// executed still yields a client, whose first call fails when the child exits.
std::unique_ptr<PipeServerClient> PipeServerClient::start(const std::string& program,
                                                          std::chrono::milliseconds timeout) {
    if (!isExecutableFile(program)) return nullptr;
    int sockets[2];
    // Both ends close on exec, so programs started elsewhere in this process do not inherit them.
    // The copies made by dup2 in execServer lose that flag and do reach the server.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return nullptr;
    const int nullDevice = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    // The child never returns from execServer. The parent then closes its copy of the child's end:
    // while that stayed open, the server's exit would not show as the end of the stream.
    if (pid == 0) execServer(program, sockets[1], nullDevice);
    ::close(sockets[1]);
    if (nullDevice >= 0) ::close(nullDevice);
    // The child's end and the null device are closed by now, so only the client's own end is left
    // to release.
    if (pid < 0) {
        ::close(sockets[0]);
        return nullptr;
    }
    return std::unique_ptr<PipeServerClient>(new PipeServerClient(sockets[0], pid, timeout));
}

// The client takes over the socket and the child process; stop gives both up.
PipeServerClient::PipeServerClient(int socket, pid_t pid, std::chrono::milliseconds timeout)
    : socket_(socket), pid_(pid), watch_(pid), timeout_(timeout) {
    // A reply's first read waits in the read itself, as long as a call may take: one system
    // call where a wait and a read would be two.
    const auto micros = std::max<long long>(
        1, std::chrono::duration_cast<std::chrono::microseconds>(timeout_).count());
    // At least 1 microsecond is kept above because a zero time would mean no limit. A timeout of
    // 2500 ms becomes 2 seconds and 500000 microseconds.
    const timeval wait{.tv_sec = static_cast<time_t>(micros / 1000000),
                       .tv_usec = static_cast<suseconds_t>(micros % 1000000)};
    if (::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0) readWaits_ = true;
}

PipeServerClient::~PipeServerClient() {
    stop();
}

// May be called again at no cost: with both members at -1 nothing is left to do. It is const
// because isAlive has to call it.
void PipeServerClient::stop() const {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    // A process forked from the client's lets the server be: it is the parent's.
    if (pid_ > 0 && watch_.ownedHere()) {
        ::kill(pid_, SIGKILL);
        // Collects the killed child so that it does not stay behind as a zombie; a wait broken by
        // a signal is repeated.
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

// A server found to have exited is also cleaned up here, so the answer false leaves the client
// stopped. Without a working watch, waitpid is asked without waiting, and any answer other than
// the child's own id counts as alive.
bool PipeServerClient::isAlive() const {
    if (socket_ < 0) return false;
    if (watch_.watching()) {
        if (!watch_.exited()) return true;
    } else if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // The system may give a reaped id to another process, which stop would then kill.
        pid_ = -1;  // reaped: nothing left to stop
    } else {
        return true;
    }
    stop();
    return false;
}

// Writes all of requests_ without blocking and takes in replies whenever the socket is full. If it
// only wrote, a server blocked on its own unread replies would stop reading, and both sides would
// wait until the deadline.
bool PipeServerClient::sendAll(std::size_t requests, Deadline deadline) {
    // Past this the server is flooding, not answering.
    const std::size_t receivedLimit = kMaxMessageBytes * requests;
    const std::string& bytes = requests_;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a server that has gone gives an error here, never SIGPIPE.
        const ssize_t n =
            ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) return false;
        // At the limit it waits for room to write only. The test comes before a read of up to 8192
        // bytes, so received_ can pass the limit by at most 8191.
        const bool reading = received_.size() < receivedLimit;
        const short ready = waitFor(socket_, reading ? POLLOUT | POLLIN : POLLOUT, deadline);
        if (ready == 0) return false;
        if (reading && (ready & POLLIN) && !receiveMore(deadline)) return false;
    }
    return true;
}

// Appends what one read brings, up to 8192 bytes, which may be part of a reply or several replies.
// It is for receive to decide whether that is enough.
bool PipeServerClient::receiveMore(Deadline deadline, bool first) {
    char chunk[8192];
    if (first && readWaits_) {
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n > 0) {
            received_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        // Timed out, or the server has closed its end or failed; interrupted: wait on.
        if (n == 0 || errno != EINTR) return false;
    }
    for (;;) {
        // The socket's own read timeout starts anew with each read, so the later reads wait in
        // poll, which is held to the deadline of the whole reply.
        if (waitFor(socket_, POLLIN, deadline) == 0) return false;
        // poll can report data that the read then does not find. Without MSG_DONTWAIT that read
        // would block for the full socket timeout; this way it goes back to waiting.
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;  // the server has closed its end or failed
        received_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

// The deadline is set for each reply anew. With a timeout of 5 s, three calls made together may
// take up to 5 s to send and 15 s to answer.
bool PipeServerClient::receive(std::size_t replyFields, std::size_t extraFields) {
    const auto deadline = Clock::now() + timeout_;
    // Decoding comes before reading, because the bytes of this reply may have arrived with the
    // previous one or during sendAll.
    for (bool first = true;; first = false) {
        std::size_t used = 0;
        const DecodeResult decoded =
            decodeMessage(std::string_view(received_).substr(taken_), reply_, used);
        if (decoded == DecodeResult::Complete) {
            // Used bytes are skipped, not erased: replies of 40 and 25 bytes move taken_ from 0 to
            // 40 and then 65. exchange sets it back.
            taken_ += used;
            // A template reply passes with 4 or 5 fields. The size test must come first, since
            // front() needs at least one field.
            if (reply_.size() < replyFields || reply_.size() > replyFields + extraFields ||
                !parseInteger(reply_.front()))
                break;
            return true;
        }
        if (decoded == DecodeResult::Malformed || !receiveMore(deadline, first)) break;
    }
    // The connection cannot be used after a failure: a late reply would be taken for the answer to
    // the next request.
    stop();
    return false;
}

// Sends what is in requests_ and leaves the replies to receive. The old bytes must be cleared
// before sendAll, which may already collect new replies.
bool PipeServerClient::exchange(std::size_t requests) {
    received_.clear();
    taken_ = 0;
    // A server that has gone shows in the write or the read: no check of the process first.
    if (socket_ < 0) return false;
    if (!sendAll(requests, Clock::now() + timeout_)) {
        stop();
        return false;
    }
    // Counts once per send, however many requests it held and before any reply is known to be
    // good.
    ++roundTrips_;
    return true;
}

// For a single request that the caller has already written into requests_.
bool PipeServerClient::call(std::size_t replyFields, std::size_t extraFields) {
    return exchange(1) && receive(replyFields, extraFields);
}

// Sends all calls as one batch and stores each reply in its own record. calculation.err is passed
// through the replies in order, so it ends as the last code handed back.
void PipeServerClient::callTogether(external::ExternalCalculation& calculation) {
    requests_.clear();
    bool errorCodeSent = false;
    // The longest 32-bit value, -2147483648, takes 11 characters, so 16 are enough.
    char code[16];
    const std::string_view err{code, std::to_chars(code, code + sizeof code, calculation.err).ptr};
    for (const auto& c : calculation.calls)
        std::visit(
            [&](const auto& operation) {
                // Later codes are not known when the batch is written, so kPreviousErrorCode
                // stands in for them. With err -1 and a template, a setting and a property call,
                // the template sends no code, the setting sends -1 and the property call sends
                // kPreviousErrorCode.
                writeRequest(requests_, operation, errorCodeSent ? kPreviousErrorCode : err);
                errorCodeSent = errorCodeSent || takesErrorCode(operation);
            },
            c.operation);
    bool answering = exchange(calculation.calls.size());
    // Once a reply has failed the server is stopped, and the calls after it fail at once.
    for (auto& c : calculation.calls)
        c.result = std::visit(
            [&](auto& operation) {
                const ReplyShape shape = shapeOf(operation);
                answering = answering && receive(shape.fields, shape.extraFields);
                // A reply of the right shape with an unreadable number fails only its own call.
                // answering stays true, because the next reply still begins at a known place, and
                // err keeps its earlier value.
                return answering ? take(operation, reply_, calculation.err) : kFailed;
            },
            c.operation);
    // The template's text is taken over even when it is empty; a calculation without a template
    // call leaves the earlier one standing.
    for (const auto& c : calculation.calls)
        if (const auto* initialised = std::get_if<TemplateCall>(&c.operation))
            templateFailure_ = initialised->failure;
}

// Moves the record into a calculation of one call and back out, also after a failure, so the
// caller always gets its record back. The reply replaces values only, never the kind of call, so
// std::get finds the same type.
template <class Call>
long PipeServerClient::callAlone(Call& call, int& err) {
    external::ExternalCalculation calculation;
    calculation.err = err;
    calculation.calls.push_back({std::move(call)});
    callTogether(calculation);
    call = std::get<Call>(std::move(calculation.calls.front().operation));
    err = calculation.err;
    return calculation.calls.front().result;
}

long PipeServerClient::AttachLibrary(const std::wstring& libraryPath, bool& attached) {
    requests_.clear();
    writeRequest(requests_, "AttachLibrary", libraryPath);
    // Without a usable reply, attached is left as the caller set it.
    if (!call(2)) return kFailed;
    ReplyReader r{reply_};
    const long status = r.status();
    attached = r.integer(1) != 0;
    return status;
}

long PipeServerClient::Release_Template_() {
    requests_.clear();
    writeRequest(requests_, "Release_Template_");
    return call(1) ? ReplyReader{reply_}.status() : kFailed;
}

// The counters are only an output: the values passed in are not sent.
long PipeServerClient::GetCalculationErrors_(ErrorCounters& counters) {
    requests_.clear();
    writeRequest(requests_, "GetCalculationErrors_");
    if (!call(1 + counters.size())) return kFailed;
    ReplyReader r{reply_};
    // Field i + 1 goes to counter i, as field 0 is the status. They are read aside so that one bad
    // field leaves the caller's counters whole.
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
    TemplateCall c{.programId = programId,
                   .package = package,
                   .zero = zero,
                   .handle = handle,
                   .tag = tag,
                   .contextText = contextText};
    // A template call neither sends nor changes an error code; this only fills the parameter.
    int noErrorCode = 0;
    const long result = callAlone(c, noErrorCode);
    // After a failure these are the values that were sent, so the caller's strings and handle do
    // not change.
    programId = std::move(c.programId);
    package = std::move(c.package);
    handle = c.handle;
    return result;
}

// The wide array texts are converted to UTF-8 for the record and back afterwards, whether or not
// the call succeeded. err goes in as the code to send and comes back as the server's.
long PipeServerClient::CalcProp_(double T, double P, std::wstring& x, int c, int n, int nameLen,
                                 const std::wstring& components, const std::wstring& property,
                                 int nProp, int propLen, const std::wstring& phase, int nPhase,
                                 int phaseLen, const std::wstring& mixture, int mixLen,
                                 std::wstring& results, int capacity, int expected,
                                 std::wstring& status, int& err) {
    PropertyCall call{.T = T,
                      .P = P,
                      .x = toUtf8(x),
                      .c = c,
                      .n = n,
                      .nameLen = nameLen,
                      .components = components,
                      .property = property,
                      .nProp = nProp,
                      .propLen = propLen,
                      .phase = phase,
                      .nPhase = nPhase,
                      .phaseLen = phaseLen,
                      .mixture = mixture,
                      .mixLen = mixLen,
                      .results = toUtf8(results),
                      .capacity = capacity,
                      .expected = expected,
                      .status = toUtf8(status)};
    const long result = callAlone(call, err);
    x = fromUtf8(call.x);
    results = fromUtf8(call.results);
    status = fromUtf8(call.status);
    return result;
}

// The five scalars travel both ways in call.o, where o1 is element 0 and reply field 2, and o5 is
// element 4 and field 6. The array texts are converted as in CalcProp_.
long PipeServerClient::CalcEquilibrium_(const std::wstring& flashType, double T, double P,
                                        std::wstring& x, int n, int nameLen,
                                        const std::wstring& components,
                                        const std::wstring& property, int nProp, int propLen,
                                        double& o1, double& o2, double& o3, double& o4, double& o5,
                                        std::wstring& a1, std::wstring& a2, std::wstring& a3,
                                        std::wstring& results, int capacity, int expected,
                                        std::wstring& status, int& err) {
    EquilibriumCall call{.flashType = flashType,
                         .T = T,
                         .P = P,
                         .x = toUtf8(x),
                         .n = n,
                         .nameLen = nameLen,
                         .components = components,
                         .property = property,
                         .nProp = nProp,
                         .propLen = propLen,
                         .o = {o1, o2, o3, o4, o5},
                         .a1 = toUtf8(a1),
                         .a2 = toUtf8(a2),
                         .a3 = toUtf8(a3),
                         .results = toUtf8(results),
                         .capacity = capacity,
                         .expected = expected,
                         .status = toUtf8(status)};
    const long result = callAlone(call, err);
    x = fromUtf8(call.x);
    o1 = call.o[0];
    o2 = call.o[1];
    o3 = call.o[2];
    o4 = call.o[3];
    o5 = call.o[4];
    a1 = fromUtf8(call.a1);
    a2 = fromUtf8(call.a2);
    a3 = fromUtf8(call.a3);
    results = fromUtf8(call.results);
    status = fromUtf8(call.status);
    return result;
}

// Only the status and err come back, so the record is dropped after the call.
long PipeServerClient::SwapGlobalPropertySpec_(const std::wstring& propertySpec,
                                               const std::wstring& henrysConstantID,
                                               const std::wstring& chemistryID, int flag,
                                               const std::wstring& empty, int minusOne, int& err) {
    PropertySpecCall call{.propertySpec = propertySpec,
                          .henrysConstantID = henrysConstantID,
                          .chemistryID = chemistryID,
                          .flag = flag,
                          .empty = empty,
                          .minusOne = minusOne};
    return callAlone(call, err);
}

}  // namespace qxm
