#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TestSupport.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"

namespace qxm::test {

// Another process with its own connection to a database. It takes or gives up a lock when
// told to and answers when it is done. Made before this process opens the file, so that
// no connection of this process is carried into it.
class OtherProcess {
public:
    enum Command : char { kExclusive = 'X', kReading = 'S', kEnd = 'E', kQuit = 'Q' };

    explicit OtherProcess(const std::wstring& path) {
        if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) return;
        pid_ = fork();
        if (pid_ != 0) return;
        qxm::Database db;
        try {
            db.Open(qxm::ConnectString::make(path, L""));
        } catch (...) {
            _exit(2);
        }
        for (char command = 0; read(toChild_[0], &command, 1) == 1 && command != kQuit;) {
            char answer = '1';
            try {
                if (command == kExclusive) db.Execute(L"BEGIN EXCLUSIVE");
                if (command == kReading)
                    db.Execute(L"BEGIN; SELECT count(*) FROM [ActualMaterialProperty];");
                if (command == kEnd) db.Execute(L"ROLLBACK");
            } catch (...) {
                answer = '0';
            }
            if (write(fromChild_[1], &answer, 1) != 1) _exit(3);
        }
        _exit(0);
    }
    ~OtherProcess() {
        if (pid_ > 0) {
            const char quit = kQuit;
            if (write(toChild_[1], &quit, 1) == 1) waitpid(pid_, nullptr, 0);
        }
        for (int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]}) close(fd);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    bool run(Command command) {
        char answer = 0;
        return pid_ > 0 && write(toChild_[1], &command, 1) == 1 &&
               read(fromChild_[0], &answer, 1) == 1 && answer == '1';
    }

private:
    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace qxm::test
