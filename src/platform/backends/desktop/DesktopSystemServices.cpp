#include "platform/backends/desktop/DesktopSystemServices.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>

extern char** environ;

void DesktopSystemServices::OpenAddress(const std::string& url) {
    if (url.empty() || url[0] == '-') return;  // never an option to the opener
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::cerr << "shindo7: cannot start xdg-open to open " << url << "\n";
        return;
    }
    // Reap it without waiting for the browser: the opener returns at once.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

namespace {
std::filesystem::path ShareDir(const std::string& dataDir) {
    return dataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(dataDir);
}
}  // namespace

std::string DesktopSystemServices::GetSharePicturePath() const {
    return (ShareDir(dataDir_) / "share.png").string();
}

void DesktopSystemServices::Share(const std::string& text, const std::string& link,
                                  const std::string& imagePath) {
    const std::string all = text + link + "\n";
    std::error_code ec;
    const std::filesystem::path dir = ShareDir(dataDir_);
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "share.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << all;
    if (!imagePath.empty()) out << imagePath << "\n";
    if (window_) glfwSetClipboardString(window_, all.c_str());
    // The player is told on screen by the game; the file's place is for whoever looks at logs.
    std::cerr << "shindo7: the share text is on the clipboard and in " << file.string() << "\n";
    if (!imagePath.empty()) std::cerr << "shindo7: the shared picture is " << imagePath << "\n";
}
