// host.exe ENGINE [ARGS]: starts the engine the way a Windows interface
// does, with anonymous pipes as its standard handles, and relays this
// program's standard input to it and its output back. Under wine a Unix
// pipe is not a Windows pipe, so the engine's pipe check only works when
// it is started through real Windows pipes like these.
#include <windows.h>

#include <cstdio>
#include <string>

static HANDLE child_in_write;

static DWORD WINAPI relay_input(LPVOID) {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char buf[4096];
    DWORD got, put;
    while (ReadFile(in, buf, sizeof buf, &got, nullptr) && got > 0)
        if (!WriteFile(child_in_write, buf, got, &put, nullptr)) break;
    CloseHandle(child_in_write);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: host ENGINE [ARGS]\n");
        return 2;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE child_in_read, child_out_read, child_out_write;
    if (!CreatePipe(&child_in_read, &child_in_write, &sa, 0) ||
        !CreatePipe(&child_out_read, &child_out_write, &sa, 0))
        return 3;
    SetHandleInformation(child_in_write, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(child_out_read, HANDLE_FLAG_INHERIT, 0);

    std::string command;
    for (int i = 1; i < argc; i++) command += std::string(i > 1 ? " \"" : "\"") + argv[i] + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = child_in_read;
    si.hStdOutput = child_out_write;
    si.hStdError = child_out_write;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return 4;
    CloseHandle(child_in_read);
    CloseHandle(child_out_write);

    CreateThread(nullptr, 0, relay_input, nullptr, 0, nullptr);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    char buf[4096];
    DWORD got, put;
    while (ReadFile(child_out_read, buf, sizeof buf, &got, nullptr) && got > 0)
        WriteFile(out, buf, got, &put, nullptr);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return static_cast<int>(code);
}
