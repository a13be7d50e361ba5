/*
 * Plays a desktop's notification service over a private D-Bus, so a client can be tested with real
 * calls and signals. The first instance starts the bus daemon; each instance then registers its
 * object on a connection of its own and runs a main loop in its own thread. Client calls arrive
 * there and are recorded under the mutex, while the test reads the records and sends signals from
 * its own thread. An instance has to exist before the client connects, since its constructor sets
 * the bus address the client looks up.
 */
#include "FakeNotificationService.h"

#include "common/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gio/gio.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sdk_testing {
namespace {

// GDBus checks a call against this description before the handler runs, so Call can unpack its
// arguments without testing their types, and its last branch can only be GetServerInformation.
constexpr const char* Introspection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

// One private bus for the whole test program: GLib keeps the first session bus it connects to for the
// life of the process, so every service of the program must live on that same bus.
class PrivateBus {
public:
    PrivateBus() {
        auto config = _folder.Path() / "bus.conf";
        // The temporary stream is closed at the end of the statement, so the daemon finds the
        // whole file. With tmpdir the daemon picks the socket's name itself, which is why its
        // address is read back.
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:tmpdir=" << _folder.Path().string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            << "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            << "<allow own=\"*\"/></policy></busconfig>";
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
        std::string configArgument = "--config-file=" + config.string();
        const char* argv[] = {"dbus-daemon", "--nofork", "--print-address=3", configArgument.c_str(),
                              nullptr};
        if (posix_spawnp(&_pid, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            _pid = 0;
        }
        // The write end must be closed here before reading: with a copy still open in this
        // process, a daemon that exits without printing would leave read waiting for ever.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        char buffer[512];
        ssize_t count = 0;
        while (_pid != 0 && (count = ::read(pipe[0], buffer, sizeof(buffer))) > 0) {
            _address.append(buffer, static_cast<std::size_t>(count));
            if (_address.find('\n') != std::string::npos) {
                break;
            }
        }
        ::close(pipe[0]);
        if (auto end = _address.find('\n'); end != std::string::npos) {
            _address.resize(end);
        }
    }
    // Runs at program exit and before the folder member is destroyed, so the daemon has ended
    // before its configuration and socket go.
    ~PrivateBus() {
        if (_pid != 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Address() const { return _address; }

private:
    testing_support::TempFolder _folder;
    pid_t _pid = 0;
    std::string _address;
};

PrivateBus& Bus() {
    static PrivateBus bus;
    return bus;
}

void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer self) {
    static_cast<FakeNotificationService*>(self)->Call(method, parameters, invocation);
}

const GDBusInterfaceVTable VTable{OnCall, nullptr, nullptr, {}};

} // namespace

// Returns once the object is registered or has failed to be, so Available() has its answer from
// then on. Without a bus it leaves _loop null, which tells the destructor there is no thread to
// stop.
FakeNotificationService::FakeNotificationService(bool actions) : _actions(actions) {
    if (Bus().Address().empty()) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", Bus().Address().c_str(), 1);
    _context = g_main_context_new();
    _loop = g_main_loop_new(_context, FALSE);
    _thread = std::thread([this] { Serve(); });
    std::unique_lock lock(_mutex);
    _ready.wait(lock, [this] { return _started; });
}

FakeNotificationService::~FakeNotificationService() {
    if (_loop == nullptr) {
        return;
    }
    g_main_loop_quit(_loop);
    _thread.join();
    g_main_loop_unref(_loop);
    g_main_context_unref(_context);
}

// The object lives on a connection of its own whose calls are answered on this thread's context, so the
// client's blocking calls from the test's thread are answered meanwhile.
void FakeNotificationService::Serve() {
    // Must come before the registration: GDBus delivers an object's calls to the context that is
    // the thread's default at that moment, and _loop runs no other.
    g_main_context_push_thread_default(_context);
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        Bus().Address().c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GDBusNodeInfo* node = connection ? g_dbus_node_info_new_for_xml(Introspection, &error) : nullptr;
    guint registration = 0;
    if (node != nullptr) {
        registration = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                         node->interfaces[0], &VTable, this, nullptr, &error);
        GVariant* owned = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* replace, do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (owned != nullptr) {
            g_variant_unref(owned);
        }
    }
    g_clear_error(&error);
    {
        std::lock_guard lock(_mutex);
        // _started is set on failure too, or the constructor would wait for ever; the null
        // connection is what tells the two outcomes apart.
        _connection = registration != 0 ? connection : nullptr;
        _started = true;
    }
    _ready.notify_all();
    if (registration != 0) {
        g_main_loop_run(_loop);
        g_dbus_connection_unregister_object(connection, registration);
    }
    if (node != nullptr) {
        g_dbus_node_info_unref(node);
    }
    if (connection != nullptr) {
        // Closing the connection gives up the bus name, so the next service in the program can
        // take it.
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    g_main_context_pop_thread_default(_context);
}

// Runs on the service thread. The void pointers keep GLib's types out of the header. Each branch
// answers the call, because a blocking client waits until a reply or a timeout.
void FakeNotificationService::Call(const char* method, void* parameters, void* invocation) {
    auto* call = static_cast<GDBusMethodInvocation*>(invocation);
    auto* in = static_cast<GVariant*>(parameters);
    const std::string name = method;
    if (name == "GetCapabilities") {
        GVariantBuilder capabilities;
        g_variant_builder_init(&capabilities, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&capabilities, "s", "body");
        if (_actions) {
            g_variant_builder_add(&capabilities, "s", "actions");
        }
        g_dbus_method_invocation_return_value(call, g_variant_new("(as)", &capabilities));
    } else if (name == "Notify") {
        const char* summary = nullptr;
        GVariantIter* actions = nullptr;
        // The & strings point into the parameters and are not freed; the action iterator is,
        // below. Null skips a value, among them the id to replace, so each Notify adds a new
        // entry.
        g_variant_get(in, "(&su&s&s&sas@a{sv}i)", nullptr, nullptr, nullptr, &summary, nullptr, &actions,
                      nullptr, nullptr);
        Shown shown;
        shown.Summary = summary;
        const char* action = nullptr;
        while (g_variant_iter_next(actions, "&s", &action)) {
            shown.Actions.emplace_back(action);
        }
        g_variant_iter_free(actions);
        {
            std::lock_guard lock(_mutex);
            // Stored before the reply goes out, so a client call that has returned is already
            // visible in Notifications().
            shown.Id = _nextId++;
            _shown.push_back(shown);
        }
        g_dbus_method_invocation_return_value(call, g_variant_new("(u)", shown.Id));
    } else if (name == "CloseNotification") {
        std::uint32_t id = 0;
        g_variant_get(in, "(u)", &id);
        {
            std::lock_guard lock(_mutex);
            _closedByClient.push_back(id);
        }
        g_dbus_method_invocation_return_value(call, nullptr);
        // The close is reported as a signal too; reason 3 goes with the client's own closing,
        // where Click and Dismiss send 2.
        Closed(id, 3);
    } else {
        g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "fake", "pairpath", "1", "1.2"));
    }
}

// A null destination broadcasts the signal. The id is not looked up, so one that is already closed
// is signalled as well; a test uses this to repeat a click. Needs a connection, so Available()
// must be true.
void FakeNotificationService::Closed(std::uint32_t id, std::uint32_t reason) {
    g_dbus_connection_emit_signal(_connection, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "NotificationClosed",
                                  g_variant_new("(uu)", id, reason), nullptr);
}

// The action goes out before the closing: a client that forgets a notification on
// NotificationClosed would otherwise no longer know what was clicked.
void FakeNotificationService::Click(std::uint32_t id) {
    g_dbus_connection_emit_signal(_connection, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, "default"), nullptr);
    Closed(id, 2);
}

void FakeNotificationService::Dismiss(std::uint32_t id) {
    Closed(id, 2);
}

std::vector<FakeNotificationService::Shown> FakeNotificationService::Notifications() const {
    std::lock_guard lock(_mutex);
    return _shown;
}

std::vector<std::uint32_t> FakeNotificationService::ClosedByClient() const {
    std::lock_guard lock(_mutex);
    return _closedByClient;
}

} // namespace sdk_testing
