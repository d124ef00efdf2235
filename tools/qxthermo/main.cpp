// qxthermo: the project's property server. It reads requests on its standard input and
// writes one reply per request on its standard output, in the framing of ServerMessage.h,
// until its input ends. The bridge of the library starts it; it is not meant to be run by
// hand.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "ThermoServer.h"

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

}  // namespace

int main() {
    qxthermo::ThermoServer server;
    std::string buffer;
    char chunk[8192];
    for (;;) {
        qxm::MessageFields request;
        std::size_t used = 0;
        switch (qxm::decodeMessage(buffer, request, used)) {
            case qxm::DecodeResult::Complete:
                buffer.erase(0, used);
                if (!writeAll(qxm::encodeMessage(server.handle(request)))) return 1;
                continue;
            case qxm::DecodeResult::Malformed:
                return 2;
            case qxm::DecodeResult::Incomplete:
                break;
        }
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}
