/*
 * Checks and opens web addresses, maps locale names to language names, and answers language and
 * network queries for the desktop. Both OpenUrl versions pass the address through
 * IsOpenableWebAddress first, so the fake refuses just what the desktop refuses. The desktop reads
 * its locale variables through an injected reader, and starts the browser in a child process that
 * a detached thread waits for.
 */
#include "Engine/Platform/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "Engine/Log.h"

extern char** environ;

namespace Engine {

bool IsOpenableWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    std::size_t rest = 0;
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        rest = prefix.size();
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    if (rest == url.size() || url[rest] == '/') return false;  // no host
    // Bytes from 0x80 up pass, so UTF-8 text in an address is accepted; the unsigned cast keeps
    // them from comparing as negative.
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;  // white space and control characters
    }
    return true;
}

// Only the part before the first separator counts: "pt-BR" gives "pt", hence "Portuguese", while
// "C.UTF-8" gives "c", which matches no entry.
std::string LanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
        {"ru", "Russian"}, {"en", "English"}, {"uk", "Ukrainian"}, {"be", "Belarusian"}, {"kk", "Kazakh"},
        {"de", "German"},  {"fr", "French"},  {"es", "Spanish"},   {"it", "Italian"},    {"pt", "Portuguese"},
        {"pl", "Polish"},  {"tr", "Turkish"}, {"zh", "Chinese"},   {"ja", "Japanese"},   {"ko", "Korean"},
    };
    for (const auto& [c, name] : kLanguages)
        if (code == c) return std::string(name);
    return "Unknown";
}

void ApplicationBase::SetLogEnabled(bool enabled) { Log::SetEnabled(enabled); }

DesktopApplication::DesktopApplication(EnvironmentReader environment) : environment_(std::move(environment)) {
    // Calling an empty std::function throws, so a missing reader is replaced here, once, and
    // SystemLanguage can call it unchecked.
    if (!environment_)
        environment_ = [](const char* name) -> std::optional<std::string> {
            const char* v = std::getenv(name);
            // A std::string must not be built from null, so an unset variable becomes nullopt.
            return v ? std::optional<std::string>(v) : std::nullopt;
        };
}

bool DesktopApplication::OpenUrl(std::string_view url) {
    if (!IsOpenableWebAddress(url)) {
        Log::Error("Application: refused to open \"" + std::string(url.substr(0, 200)) + "\": not an http(s) address");
        return false;
    }
    // A string_view need not end in a null character, but argv entries must, hence the copy.
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the process started; whether a page appeared is not known here.
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Application: could not start xdg-open to open " + arg);
        return false;
    }
    // Reap the opener without holding up the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string DesktopApplication::SystemLanguage() const {
    // The first variable with text decides even when its language is unknown: LC_ALL="C" with
    // LANG="ru_RU.UTF-8" gives "Unknown", but an empty LC_ALL falls through to LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = environment_(name); v && !v->empty()) return LanguageFromLocale(*v);
    return "Unknown";
}

InternetReachability DesktopApplication::Reachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return InternetReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read below.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
}

bool FakeApplication::OpenUrl(std::string_view url) {
    if (!IsOpenableWebAddress(url)) return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace Engine
