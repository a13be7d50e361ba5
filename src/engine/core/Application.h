#pragma once
// What the game knows about itself and its surroundings: its names and version, the platform it behaves
// as, opening an address in the desktop's opener, whether a network is there, and the life-cycle
// notifications (pause, resume, quit) that the frame loop passes on from window events.
// The platform is chosen once at start-up (--platform); the desktop build behaves as the Android build
// unless told otherwise.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { Android, IPhonePlayer, Editor, Other };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// One network interface as far as reachability cares.
struct NetworkInterface {
    std::string Name;
    bool Up = false;
    bool Running = false;
    bool Loopback = false;
    bool HasRoutableAddress = false; // an IPv4 address outside 169.254/16 or a global IPv6 address
};

class Application {
public:
    using ListenerId = std::uint64_t;

    static std::string_view ProductName(); // "Pairpath"
    static std::string_view Identifier();  // "com.rizuvezarez.pairpath"
    static std::string_view Version();     // the project's version, such as "0.1.0"
    static std::string_view BuildTime();   // when the build was configured, "2024-12-23 06:03:00 UTC"

    // A development build shows the developer-only controls. A build without NDEBUG is one; the
    // --development flag makes any build one.
    static bool isDebugBuild();
    static void SetDebugBuild(bool debugBuild);

    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    // "android", "ios", "editor", "other" (the --platform values); nothing for anything else.
    static std::optional<Platform> ParsePlatform(std::string_view name);

    // Starts the desktop's opener (xdg-open) on the address, without a shell. Only http, https and market
    // addresses are opened; anything else is refused with a logged error. False when refused or when the
    // opener could not be started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // The program OpenURL starts, found on PATH; "xdg-open" unless changed.
    static void SetUrlOpener(std::string program);

    // A network is reachable when some interface other than loopback is up with a routable address. The
    // interfaces are listed at most once per probe interval of real time; a cable pulled is seen within it.
    static constexpr std::chrono::milliseconds ReachabilityProbeInterval{1000};
    static NetworkReachability InternetReachability();
    static NetworkReachability ReachabilityOf(const std::vector<NetworkInterface>& interfaces);
    static std::vector<NetworkInterface> NetworkInterfaces();
    // Pins the answer of InternetReachability (to play offline on purpose); nothing restores detection.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Life-cycle listeners, called in the order added. A notification calls the listeners present when
    // it began; one that throws is logged and the rest still run.
    static ListenerId AddPauseListener(std::function<void(bool paused)> listener);
    static ListenerId AddQuitListener(std::function<void()> listener);
    static void RemoveListener(ListenerId id);
    // Called by the frame loop. A pause notification equal to the current state is ignored, so a window
    // that reports being hidden twice pauses the game once.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static bool IsPaused();
    static bool IsQuitting();
};

} // namespace engine
