#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "protocol/ServerMessage.h"
#include "qxmaterial/external/ITermoSocetLibExeControl.h"

namespace qxm {

// The library's client of a property server: the server runs as a child process, started
// without a shell, and every operation is one request and one reply over a local socket
// (framing in ServerMessage.h). A server that cannot be started, exits, answers something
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

    bool isAlive() const override;
    std::wstring templateFailure() const override { return templateFailure_; }
    pid_t processId() const { return pid_; }

private:
    PipeServerClient(int socket, pid_t pid, std::chrono::milliseconds timeout);

    // Sends the request and waits for a reply of replyFields fields (or up to extraFields
    // more) whose first field, the status, is a number; nothing (and the server stopped)
    // otherwise.
    std::optional<MessageFields> call(const MessageFields& request, std::size_t replyFields,
                                      std::size_t extraFields = 0);
    bool sendAll(const std::string& bytes, std::chrono::steady_clock::time_point deadline);
    std::optional<MessageFields> receive(std::chrono::steady_clock::time_point deadline);
    void stop() const;

    mutable int socket_;
    mutable pid_t pid_;
    std::chrono::milliseconds timeout_;
    std::wstring templateFailure_;
};

}  // namespace qxm
