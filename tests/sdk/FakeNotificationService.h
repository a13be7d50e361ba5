#pragma once
// A freedesktop notification service for tests, on a private D-Bus of the test program: a dbus-daemon of
// its own (started once per program, with no service activation, so no real notification daemon can
// answer) and the org.freedesktop.Notifications object served from a thread of its own. The test sees
// what was shown and closed, and plays the player: Click() invokes a notification's default action and
// closes it, Dismiss() only closes it, as a desktop reports them. Needs dbus-daemon; Available() says
// whether it could start.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace sdk_testing {

class FakeNotificationService {
public:
    struct Shown {
        std::uint32_t Id = 0;
        std::string Summary;
        std::vector<std::string> Actions; // key, label, key, label ...
    };

    // `actions`: whether the service says it takes actions.
    explicit FakeNotificationService(bool actions);
    ~FakeNotificationService();
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    bool Available() const { return _connection != nullptr; }
    std::vector<Shown> Notifications() const;
    std::vector<std::uint32_t> ClosedByClient() const;
    void Click(std::uint32_t id);
    void Dismiss(std::uint32_t id);

    // Answers a method call on the service object; public for the D-Bus vtable.
    void Call(const char* method, void* parameters, void* invocation);

private:
    void Serve();
    void Closed(std::uint32_t id, std::uint32_t reason);

    bool _actions;
    GMainContext* _context = nullptr;
    GMainLoop* _loop = nullptr;
    GDBusConnection* _connection = nullptr;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    bool _started = false;
    std::uint32_t _nextId = 1;
    std::vector<Shown> _shown;
    std::vector<std::uint32_t> _closedByClient;
};

} // namespace sdk_testing
