// Calculations through the bridge to the project's property server. The two that have a goal
// carry vs_round_trip: their time over one bare round trip of the same size to the same
// server program over the same kind of socket, both timed in alternating rounds of the same
// run so that the load of the machine touches both alike.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "qxmaterial/qxmaterial.h"

namespace {

// An installation of the server in a temporary folder, with a five-component template.
class Installation {
public:
    Installation() {
        const auto root = dir_.file("ovex");
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "FIVE.qxt")
            << "component WATER 73.649 -7258.2 0 0 -7.3037 4.1653e-6 2\n"
               "component ETHANOL 74.475 -7164.3 0 0 -7.327 3.134e-6 2\n"
               "component BUTANOL 106.29 -9866.4 0 0 -11.655 1.0832e-17 6\n"
               "component A 70 -7000 0 0 -7 4e-6 2\n"
               "component B 72 -7100 0 0 -7.1 4e-6 2\n"
               "nrtl ETHANOL WATER -0.8009 3.4578 246.18 -586.0809 0.3\n"
               "nrtl WATER BUTANOL 0 0 1406.3287 286.9028 0.47\n";
        std::ofstream(dir_.file("registry.txt"))
            << "[SOFTWARE\\Tellmar\\OvexSystem\\1.0\\vexa]\norvtop=" << root.string()
            << "\nserver=" << QXM_QXTHERMO << "\n";
        std::ofstream(dir_.file("qxmaterial.conf"))
            << "registry.file = " << dir_.file("registry.txt").string() << "\n";
        ::setenv(qxm::Configuration::kEnvironmentVariable, dir_.file("qxmaterial.conf").c_str(), 1);
        qxm::Configuration::reload();
    }

private:
    qxm::test::TempDir dir_;
};

// Water, ethanol and 1-butanol with two more alcohols at T: liquid at 298.15 K, liquid and
// vapour at 362 K.
OvexComputationInterf bridgeFor(int n, const std::wstring& property, double T = 298.15) {
    static const wchar_t* names[] = {L"WATER", L"ETHANOL", L"BUTANOL", L"A", L"B"};
    Array<std::wstring> components;
    Array<double> fractions;
    const double feed[] = {0.5, 0.1, 0.2, 0.1, 0.1};
    for (int i = 0; i < n; ++i) {
        components.add(names[i]);
        fractions.add(feed[i]);
    }
    return OvexComputationInterf(L"FIVE", property, L"Liquid", T, 101325, components, fractions,
                                 L"");
}

// The bytes a process has read and written so far.
struct Traffic {
    long long read = 0, written = 0;
};

Traffic trafficOf(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    Traffic traffic;
    for (std::string key; io >> key;) {
        if (key == "rchar:") io >> traffic.read;
        if (key == "wchar:") io >> traffic.written;
    }
    return traffic;
}

// The children of this process: the bridge's server once a bridge has connected.
std::vector<pid_t> children() {
    std::ifstream list("/proc/self/task/" + std::to_string(::getpid()) + "/children");
    std::vector<pid_t> pids;
    for (pid_t pid = 0; list >> pid;) pids.push_back(pid);
    return pids;
}

std::string encode(const std::vector<std::string>& fields) {
    std::string message = std::to_string(fields.size()) + '\n';
    for (const auto& field : fields) message += std::to_string(field.size()) + ':' + field + '\n';
    return message;
}

// A message of exactly bytes bytes: the fields, then padding.
std::string sizedMessage(std::vector<std::string> fields, std::size_t bytes) {
    fields.emplace_back();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::size_t size = encode(fields).size();
        if (size == bytes) return encode(fields);
        const std::size_t pad = fields.back().size() + bytes;
        fields.back().assign(pad > size ? pad - size : 0, '.');
    }
    return encode(fields);
}

// A property server of its own behind a socket pair, and a round trip to it written with the
// system calls alone: a ping of the calculation's request size answered by a reply of the
// calculation's reply size.
class BareRoundTrip {
public:
    BareRoundTrip(std::size_t requestBytes, std::size_t replyBytes) : reply_(replyBytes) {
        request_ = sizedMessage({"Ping", std::to_string(pingFieldBytes(replyBytes))}, requestBytes);
        int sockets[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            throw std::runtime_error("no socket pair");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(sockets[1], STDIN_FILENO);
            ::dup2(sockets[1], STDOUT_FILENO);
            ::execl(QXM_QXTHERMO, QXM_QXTHERMO, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(sockets[1]);
        socket_ = sockets[0];
        if (!once()) throw std::runtime_error("the bare server does not answer the ping");
    }
    ~BareRoundTrip() {
        ::close(socket_);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    BareRoundTrip(const BareRoundTrip&) = delete;
    BareRoundTrip& operator=(const BareRoundTrip&) = delete;

    bool once() {
        if (::write(socket_, request_.data(), request_.size()) !=
            static_cast<ssize_t>(request_.size()))
            return false;
        std::size_t got = 0;
        while (got < reply_) {
            const ssize_t n = ::read(socket_, buffer_, sizeof buffer_);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return got == reply_;
    }

private:
    // The server answers a ping of n with the status and a field of n bytes: n such that the
    // reply, "2\n1:0\n" and "n:" before the field and a newline after it, has bytes bytes.
    static std::size_t pingFieldBytes(std::size_t bytes) {
        for (std::size_t digits = 1; digits < 8; ++digits) {
            const std::size_t n = bytes > 8 + digits ? bytes - 8 - digits : 0;
            if (std::to_string(n).size() == digits) return n;
        }
        return 0;
    }

    std::string request_;
    std::size_t reply_;
    char buffer_[65536];
    int socket_ = -1;
    pid_t pid_ = -1;
};

template <class Call>
double microsecondsPerCall(Call call, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call();
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

// The calculation timed by the framework, then its ratio to a bare round trip of the sizes
// its own requests and replies have: the fastest of alternating rounds of each.
template <class Calculation>
void againstRoundTrip(benchmark::State& state, Calculation calculation) {
    Installation installation;
    calculation();  // connects and loads the template
    const auto servers = children();
    if (servers.size() != 1) {
        state.SkipWithError("the bridge's server is not the one child of this process");
        return;
    }
    const Traffic before = trafficOf(servers.front());
    calculation();
    const Traffic after = trafficOf(servers.front());
    for (auto _ : state) calculation();

    BareRoundTrip bare(static_cast<std::size_t>(after.read - before.read),
                       static_cast<std::size_t>(after.written - before.written));
    // Many short rounds: the fastest of each is one that no burst of other work on the
    // machine has touched.
    constexpr int kRounds = 20, kCallsPerRound = 500;
    double library = std::numeric_limits<double>::infinity(), roundTrip = library;
    for (int round = 0; round < kRounds; ++round) {
        library = std::min(library, microsecondsPerCall(calculation, kCallsPerRound));
        roundTrip = std::min(roundTrip, microsecondsPerCall([&] { bare.once(); }, kCallsPerRound));
    }
    state.counters["vs_round_trip"] = library / roundTrip;
    state.counters["round_trip_us"] = roundTrip;
    state.counters["request_bytes"] = static_cast<double>(after.read - before.read);
    state.counters["reply_bytes"] = static_cast<double>(after.written - before.written);
}

void BM_CalculateEquilibrium5Components(benchmark::State& state) {
    againstRoundTrip(state, [] {
        auto bridge = bridgeFor(5, L"", 362);
        bridge.calculateEquilibrium();
        benchmark::DoNotOptimize(bridge.getVMoleFraction());
    });
}
BENCHMARK(BM_CalculateEquilibrium5Components);

void BM_CalculatePropertyAfterFlash5Components(benchmark::State& state) {
    againstRoundTrip(state, [] {
        auto bridge = bridgeFor(5, L"activityCoefficient");
        bridge.calculatePropertyAfterFlash();
        benchmark::DoNotOptimize(bridge.getProperty());
    });
}
BENCHMARK(BM_CalculatePropertyAfterFlash5Components);

void BM_CalculateProperty5Components(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto bridge = bridgeFor(5, L"activityCoefficient");
        bridge.calculateProperty();
        benchmark::DoNotOptimize(bridge.getProperty());
    }
}
BENCHMARK(BM_CalculateProperty5Components);

void BM_ThreePhaseFlashWaterButanol(benchmark::State& state) {
    Installation installation;
    for (auto _ : state) {
        auto bridge = bridgeFor(3, L"");
        bridge.calculateEquilibrium3();
        benchmark::DoNotOptimize(bridge.getL1MoleFraction());
    }
}
BENCHMARK(BM_ThreePhaseFlashWaterButanol);

}  // namespace
