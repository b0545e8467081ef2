// tallowmir-services: the stand-in services on their own, for two app windows to share.
//   tallowmir-services [--port N] [--data-dir DIR] [--address A]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/relay/RealtimeServices.h"
#include "services/server/ServicesHost.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: tallowmir-services [--port N] [--data-dir DIR] [--address A]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    services::server::ServicesHostOptions options;
    options.port = 8765;
    options.dataDirectory = services::server::ServicesHost::defaultDataDirectory();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (argument == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return usage();
            options.port = static_cast<std::uint16_t>(port);
        } else if (argument == "--data-dir") {
            options.dataDirectory = value;
        } else if (argument == "--address") {
            options.address = value;
        } else {
            return usage();
        }
    }

    // Wait for a stop signal on this thread while the server's own threads serve.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    services::relay::RealtimeServices realtime;  // the room relay and the chat on the same port
    realtime.addTo(options);
    services::server::ServicesHost host(options);
    realtime.useBackendOf(host);
    if (!host.start()) {
        std::fprintf(stderr, "tallowmir-services: cannot start (see the log above)\n");
        return 1;
    }
    std::printf("tallowmir-services listening on %s, data in %s\n", host.baseUrl().c_str(), options.dataDirectory.c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    host.stop();
    return 0;
}
