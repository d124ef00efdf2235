#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "external/ExternalCalculation.h"
#include "external/ProcessWatch.h"
#include "protocol/ServerMessage.h"
#include "qxmaterial/external/ITermoSocetLibExeControl.h"

namespace qxm {

// The library's client of a property server: the server runs as a child process, started
// without a shell, and every operation is one request and one reply over a local socket
// (framing in ServerMessage.h); the operations of one calculation are written together and
// their replies read in order. A server that cannot be started, exits, answers something
// that is not a reply, sends more than a message may hold or does not answer in time is
// stopped, and that operation and every later one return a negative status. The child is
// stopped and reaped when the client goes, so no process is left behind.
class PipeServerClient final : public ITermoSocetLibExeControl {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
    static constexpr long kFailed = -1;

    // Starts program, which must be a regular file the user may execute; null when it is
    // not or cannot be started.
    static std::unique_ptr<PipeServerClient> start(
        const std::string& program, std::chrono::milliseconds timeout = kDefaultTimeout);
    ~PipeServerClient() override;
    PipeServerClient(const PipeServerClient&) = delete;
    PipeServerClient& operator=(const PipeServerClient&) = delete;

    long AttachLibrary(const std::wstring& libraryPath, bool& attached) override;
    long Release_Template_() override;
    long GetCalculationErrors_(ErrorCounters& counters) override;
    long Init_Template3_(std::wstring& programId, std::wstring& package, int zero, long& handle,
                         const std::wstring& tag, const std::wstring& contextText) override;
    long CalcProp_(double T, double P, std::wstring& x, int c, int n, int nameLen,
                   const std::wstring& components, const std::wstring& property, int nProp,
                   int propLen, const std::wstring& phase, int nPhase, int phaseLen,
                   const std::wstring& mixture, int mixLen, std::wstring& results, int capacity,
                   int expected, std::wstring& status, int& err) override;
    long CalcEquilibrium_(const std::wstring& flashType, double T, double P, std::wstring& x, int n,
                          int nameLen, const std::wstring& components, const std::wstring& property,
                          int nProp, int propLen, double& o1, double& o2, double& o3, double& o4,
                          double& o5, std::wstring& a1, std::wstring& a2, std::wstring& a3,
                          std::wstring& results, int capacity, int expected, std::wstring& status,
                          int& err) override;
    long SwapGlobalPropertySpec_(const std::wstring& propertySpec,
                                 const std::wstring& henrysConstantID,
                                 const std::wstring& chemistryID, int flag,
                                 const std::wstring& empty, int minusOne, int& err) override;

    // Whether the server process still runs, as its watch has seen (a system call only
    // where the process cannot be watched); a server that has exited is reaped here.
    bool isAlive() const override;
    std::wstring templateFailure() const override { return templateFailure_; }
    pid_t processId() const { return pid_; }

    // Writes the requests of every call, then reads the replies in order: the results of
    // the operations made one after another. A call after the first that takes the error
    // code is sent kPreviousErrorCode, which the server reads as the code it last handed
    // back, as the client does.
    void callTogether(external::ExternalCalculation& calculation);
    // How many times requests were written and their replies read.
    std::size_t roundTrips() const { return roundTrips_; }

private:
    using Deadline = std::chrono::steady_clock::time_point;

    PipeServerClient(int socket, pid_t pid, std::chrono::milliseconds timeout);

    // Writes the requests_ (requests of them), clearing what was received before; false
    // (and the server stopped) when they cannot be written.
    bool exchange(std::size_t requests);
    // Writes the one request in requests_ and reads its reply into reply_: replyFields
    // fields (or up to extraFields more) whose first field, the status, is a number; false
    // (and the server stopped) otherwise.
    bool call(std::size_t replyFields, std::size_t extraFields = 0);
    // One request of a calculation as a calculation of its own.
    template <class Call>
    long callAlone(Call& call, int& err);
    // Writes the bytes of the requests; replies that arrive meanwhile are kept in
    // received_, so that a server answering early requests never waits on a client still
    // writing later ones.
    bool sendAll(std::size_t requests, Deadline deadline);
    // The next reply of replyFields (+ extraFields) fields with a numeric status, from the
    // bytes received and the socket, into reply_; false (and the server stopped) otherwise.
    bool receive(std::size_t replyFields, std::size_t extraFields);
    // More bytes into received_ before the deadline. The first read of a reply waits in the
    // read (the socket's receive timeout is the call's); later ones wait for the socket.
    bool receiveMore(Deadline deadline, bool first = false);
    void stop() const;

    mutable int socket_;
    mutable pid_t pid_;
    ProcessWatch watch_;
    std::chrono::milliseconds timeout_;
    bool readWaits_ = false;  // the socket's reads time out after timeout_
    std::wstring templateFailure_;
    std::size_t roundTrips_ = 0;
    // Kept from one exchange to the next, so that their storage is made once: the bytes
    // of the requests being written, those received (taken_ of them read as replies) and
    // the fields of the last reply, views into received_.
    std::string requests_;
    std::string received_;
    std::size_t taken_ = 0;
    MessageFieldViews reply_;
};

}  // namespace qxm
