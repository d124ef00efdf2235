// qxthermo: the project's property server. It reads requests on its standard input and
// writes one reply per request, in order, on its standard output, in the framing of
// ServerMessage.h, until its input ends. The bridge of the library starts it; it is not meant to be
// run by hand.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "ThermoServer.h"
#include "qxmaterial/Version.h"

namespace {

bool writeAll(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// --help and --version, the only arguments the server takes; any other is a usage error.
int answerArguments(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("qxthermo %s\n", QXM_VERSION_STRING);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "qxthermo: the property server of the qxmaterial library\n"
            "Usage: qxthermo [--help | --version]\n"
            "\n"
            "Reads requests on standard input and writes one reply per request on standard\n"
            "output, until its input ends. The library's bridge to the external property\n"
            "system starts it, found through the registry file of the library's\n"
            "configuration; it is not meant to be run by hand.\n"
            "\n"
            "Options:\n"
            "  --help     Print this help and exit\n"
            "  --version  Print the program's version and exit\n"
            "\n"
            "Exit status: 0 when the input ends, 1 when a reply cannot be written, 2 on a\n"
            "malformed request or a wrong command line.\n");
        return 0;
    }
    std::fprintf(
        stderr, "qxthermo: unexpected argument \"%s\"\nRun qxthermo --help for more information.\n",
        argv[1]);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return answerArguments(argc, argv);
    qxthermo::ThermoServer server;
    // Kept from one read to the next, so that their storage is made once.
    std::string buffer, replies;
    qxthermo::ThermoServer::Fields request;
    char chunk[8192];
    for (;;) {
        // Every request already read is answered and the replies written at once: a client
        // that writes the requests of a calculation together reads them in one go.
        replies.clear();
        std::size_t start = 0;
        qxm::DecodeResult decoded;
        for (;;) {
            std::size_t used = 0;
            decoded = qxm::decodeMessage(std::string_view(buffer).substr(start), request, used);
            if (decoded != qxm::DecodeResult::Complete) break;
            start += used;
            server.handle(request, replies);
        }
        buffer.erase(0, start);
        if (!replies.empty() && !writeAll(replies)) return 1;
        if (decoded == qxm::DecodeResult::Malformed) return 2;
        ssize_t n = 0;
        do {
            n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return 0;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}
