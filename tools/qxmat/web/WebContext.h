#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "qxmaterial/platform/MessageBox.h"

// What every part of the web server shares: the options it was started with, the database it
// serves, and the one lock around the library.
namespace qxmat::web {

struct ServeOptions {
    std::string database = "materials.db";  // a file or a server connect string, as given
    std::string project;                    // a project folder; empty: none
    std::string bind = "127.0.0.1";
    int port = 8080;  // 0: a free port
    bool readOnly = false;
    int sessionTimeoutSeconds = 1800;  // idle sessions expire after this
};

enum class Engine { Sqlite, Postgresql };

class WebContext {
public:
    explicit WebContext(ServeOptions options);

    const ServeOptions& options() const { return options_; }
    // The database as the library opens it (a file by its absolute path).
    const std::wstring& libraryName() const { return libraryName_; }
    // The database as pages and messages name it: no password of a connect string.
    const std::string& displayName() const { return displayName_; }
    Engine engine() const { return engine_; }
    const char* engineName() const;
    // The project folder's own name, for the page; nothing when no project was given.
    std::optional<std::string> projectName() const;
    // True when the server listens on a loopback address only.
    bool loopbackOnly() const;

    // The library is not safe for concurrent calls: every call into it, read or write, holds
    // this lock (and records the messages it shows while it holds it).
    std::mutex library;

private:
    ServeOptions options_;
    std::wstring libraryName_;
    std::string displayName_;
    Engine engine_;
};

// One call into the library: holds the library lock and records the messages the library
// shows meanwhile (they become the request's answer, never the terminal's). Closes the
// material record sets the call opened when it ends, so that the next request reads what is
// stored then, whoever wrote it.
class LibraryCall {
public:
    explicit LibraryCall(WebContext& context);
    ~LibraryCall();
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;

    const qxm::RecordingMessageHandler& messages() const { return *messages_; }
    // The messages shown so far, one a line; fallback when there are none.
    std::string messageText(const std::string& fallback) const;

private:
    std::lock_guard<std::mutex> lock_;
    std::optional<qxm::RecordingMessageHandler> messages_;
};

}  // namespace qxmat::web
