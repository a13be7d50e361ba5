/*
 * Holds the process-wide application state, opens web and store addresses in an external program,
 * judges whether a network is available and tells registered listeners about pause and quit. The
 * platform, opener, reachability, listeners and pause and quit flags sit in one struct behind one
 * mutex. That mutex is not recursive, so it is released before listeners run, a program is spawned
 * or interfaces are listed; a listener can therefore call back into this class. An address passes
 * from the check to the spawn, and a background thread then waits for the opener to exit.
 */
#include "engine/core/Application.h"

#include "engine/core/BuildTime.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ifaddrs.h>
#include <memory>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// One registration, for either pause or quit: the other function stays empty, so the notifiers
// test it before calling. An Id of 0 means not yet registered, as Add hands out ids from 1.
struct Listener {
    Application::ListenerId Id = 0;
    std::function<void(bool)> Pause;
    std::function<void()> Quit;
};

struct ApplicationState {
    std::mutex Mutex;
    Platform Current = Platform::Android;
    std::string Opener = "xdg-open";
    // When set, this answer wins over probing; empty means the interfaces decide.
    std::optional<NetworkReachability> Reachability;
    // The last listing of the interfaces: the game asks every frame, and listing them costs a system call
    // and a walk over every address, which an idle window would pay sixty times a second.
    std::optional<NetworkReachability> Probed;
    std::chrono::steady_clock::time_point ProbedAt;
    std::vector<std::shared_ptr<const Listener>> Listeners;
    Application::ListenerId NextId = 1;
    bool Paused = false;
    bool Quitting = false;
};

// Built on the first call, so it can be used from other static initializers whatever their order.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// The id is given and the listener stored under one lock, so concurrent calls can't share an id.
// The entry is const from then on, which lets snapshots share it without copying the functions.
Application::ListenerId Add(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    listener.Id = state.NextId++;
    state.Listeners.push_back(std::make_shared<const Listener>(std::move(listener)));
    return state.Listeners.back()->Id;
}

// Copies the list of shared pointers, so listeners may add or remove entries while a round runs.
// The copy keeps its entries alive: one removed in mid-round is still called in that round, and
// one added waits for the next.
std::vector<std::shared_ptr<const Listener>> Snapshot() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Listeners;
}

// Calls listeners in the order they were added. An exception is logged and ends only that
// listener's call, so the others still hear the event.
template <class Call> void Notify(Call call) {
    for (const auto& listener : Snapshot()) {
        try {
            call(*listener);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

bool IsSchemeCharacter(char c, bool first) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return first ? letter : letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 0x7f.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The opener's exit status is the only sign that no browser or store handler was found.
void ReapInBackground(pid_t pid, std::string program) {
    // Waiting here reaps the child, which would otherwise stay a zombie, without holding up the
    // caller. The thread outlives the call that made it, so it owns its copy of the program name.
    std::thread([pid, program = std::move(program)] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only that case is retried.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A child killed by a signal has no exit status and is logged as -1.
            Debug::LogWarning(program + " could not open the address (exit status " +
                              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        }
    }).detach();
}

// Private network ranges count as routable, since a machine behind a router has nothing else.
// Families other than IPv4 and IPv6, such as link-layer entries, do not count.
bool IsRoutable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        // The address is stored in network byte order; after ntohl the first octet is the top
        // byte, so the shifts below compare prefixes: 169 is 0xA9 and 254 is 0xFE.
        auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        bool linkLocal = (ip >> 16) == 0xA9FE; // 169.254/16
        bool loopback = (ip >> 24) == 127;
        return !linkLocal && !loopback;
    }
    if (address->sa_family == AF_INET6) {
        const auto& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
    }
    return false;
}

} // namespace

std::string_view Application::ProductName() {
    return "Pairpath";
}
std::string_view Application::Identifier() {
    return "com.rizuvezarez.pairpath";
}
std::string_view Application::Version() {
    return PAIRPATH_VERSION;
}
std::string_view Application::BuildTime() {
    return PAIRPATH_BUILD_TIME;
}

namespace {
#ifdef NDEBUG
// NDEBUG picks only the starting value; SetDebugBuild can change it during the run.
bool debugBuild = false;
#else
bool debugBuild = true;
#endif
} // namespace

bool Application::isDebugBuild() {
    return debugBuild;
}

void Application::SetDebugBuild(bool value) {
    debugBuild = value;
}

Platform Application::GetPlatform() {
    std::lock_guard lock(State().Mutex);
    return State().Current;
}

void Application::SetPlatform(Platform platform) {
    std::lock_guard lock(State().Mutex);
    State().Current = platform;
}

std::optional<Platform> Application::ParsePlatform(std::string_view name) {
    auto lower = Lower(name);
    if (lower == "android") {
        return Platform::Android;
    }
    if (lower == "ios") {
        return Platform::IPhonePlayer;
    }
    if (lower == "editor") {
        return Platform::Editor;
    }
    if (lower == "other") {
        return Platform::Other;
    }
    return std::nullopt;
}

// Accepts an address only if it has a well-formed scheme, no blanks or control characters, and a
// scheme from the short list at the end. Letter case in the scheme does not matter.
bool Application::IsOpenableUrl(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(url[i], i == 0)) {
            return false;
        }
    }
    // Spaces and control characters have no place in an address; refusing them keeps the opener from
    // reading one address as several.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        return false;
    }
    auto scheme = Lower(url.substr(0, colon));
    auto rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
    }
    if (scheme == "market") {
        return !rest.empty();
    }
    return false;
}

void Application::SetUrlOpener(std::string program) {
    std::lock_guard lock(State().Mutex);
    State().Opener = std::move(program);
}

// True means the opener was started, not that it showed the address; a later failure appears only
// as a warning in the log.
bool Application::OpenURL(std::string_view url) {
    std::string address(url);
    if (!IsOpenableUrl(url)) {
        Debug::LogError("Refused to open \"" + address +
                        "\": only http, https and market addresses are opened");
        return false;
    }
    std::string program;
    {
        std::lock_guard lock(State().Mutex);
        program = State().Opener;
    }
    // The argument list needs writable, null-terminated strings, which a string_view does not
    // promise, hence the local copies. No shell is involved, so the address arrives as a single
    // argument.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself instead of setting errno.
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("Cannot start " + program + " to open " + address + ": " + std::strerror(error));
        return false;
    }
    Debug::Log("Opening " + address);
    ReapInBackground(pid, program);
    return true;
}

// One interface must meet all four conditions; they are not combined across interfaces. An empty
// list gives NotReachable, so a failed listing reads as no network.
NetworkReachability Application::ReachabilityOf(const std::vector<NetworkInterface>& interfaces) {
    bool reachable = std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) {
        return i.Up && i.Running && !i.Loopback && i.HasRoutableAddress;
    });
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> Application::NetworkInterfaces() {
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        Debug::LogWarning(std::string("Cannot list the network interfaces: ") + std::strerror(errno));
        return interfaces;
    }
    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        // The system lists an interface once per address, so entries are merged by name. The flags
        // come from the first entry, and one routable address is enough for the whole interface.
        auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                  [&](const NetworkInterface& i) { return i.Name == entry->ifa_name; });
        if (found == interfaces.end()) {
            interfaces.push_back({entry->ifa_name, (entry->ifa_flags & IFF_UP) != 0,
                                  (entry->ifa_flags & IFF_RUNNING) != 0,
                                  (entry->ifa_flags & IFF_LOOPBACK) != 0, false});
            found = interfaces.end() - 1;
        }
        found->HasRoutableAddress = found->HasRoutableAddress || IsRoutable(entry->ifa_addr);
    }
    ::freeifaddrs(list);
    return interfaces;
}

// The override comes first, then a probe younger than ReachabilityProbeInterval, then a new
// listing. Failed listings are kept for the interval too.
NetworkReachability Application::InternetReachability() {
    {
        std::lock_guard lock(State().Mutex);
        if (State().Reachability) {
            return *State().Reachability;
        }
        if (State().Probed &&
            std::chrono::steady_clock::now() - State().ProbedAt < ReachabilityProbeInterval) {
            return *State().Probed;
        }
    }
    // Runs unlocked, so threads that find the kept answer stale together may each list the
    // interfaces; the last to finish sets it.
    const auto probed = ReachabilityOf(NetworkInterfaces());
    std::lock_guard lock(State().Mutex);
    State().Probed = probed;
    State().ProbedAt = std::chrono::steady_clock::now();
    return probed;
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(State().Mutex);
    State().Reachability = reachability;
}

Application::ListenerId Application::AddPauseListener(std::function<void(bool paused)> listener) {
    return Add(Listener{0, std::move(listener), nullptr});
}

Application::ListenerId Application::AddQuitListener(std::function<void()> listener) {
    return Add(Listener{0, nullptr, std::move(listener)});
}

void Application::RemoveListener(ListenerId id) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    std::erase_if(state.Listeners, [&](const auto& listener) { return listener->Id == id; });
}

// Only a change is passed on. The state starts as not paused, so a first call with false does
// nothing.
void Application::NotifyPause(bool paused) {
    {
        std::lock_guard lock(State().Mutex);
        if (State().Paused == paused) {
            return;
        }
        State().Paused = paused;
    }
    Notify([&](const Listener& listener) {
        if (listener.Pause) {
            listener.Pause(paused);
        }
    });
}

void Application::NotifyQuit() {
    {
        std::lock_guard lock(State().Mutex);
        // Set before the listeners run, so IsQuitting is already true inside them. Unlike pause, a
        // repeated call notifies them again.
        State().Quitting = true;
    }
    Notify([](const Listener& listener) {
        if (listener.Quit) {
            listener.Quit();
        }
    });
}

bool Application::IsPaused() {
    std::lock_guard lock(State().Mutex);
    return State().Paused;
}

bool Application::IsQuitting() {
    std::lock_guard lock(State().Mutex);
    return State().Quitting;
}

} // namespace engine
