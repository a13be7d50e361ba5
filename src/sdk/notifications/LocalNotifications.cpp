/*
 * Keeps the schedule in one process-wide state and writes it whole to a JSON file after each
 * change. Once Open() has loaded the file, the frame loop calls DeliverDue() about once a second;
 * it presents due entries, saves, and only then raises the received event. Clicks travel the other
 * way: the presenter reports an id, Clicked() looks up the copy that Present() stored in
 * Presented, and the clicked event is raised with it. Channels must be registered before anything
 * can be scheduled on them.
 */
#include "sdk/notifications/LocalNotifications.h"

#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Resources.h"
#include "sdk/FrameLoop.h"
#include "sdk/notifications/DesktopNotificationPresenter.h"

#include <map>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using engine::Debug;
using Json = nlohmann::json;
using TimePoint = std::chrono::system_clock::time_point;

// One row of the schedule. DesktopId is the id under which the desktop shows it, or 0 when it is
// not delivered yet or the presenter returned no id.
struct Entry {
    AndroidNotificationIntentData Data;
    bool Delivered = false;
    std::uint32_t DesktopId = 0;
};

struct NotificationState {
    std::filesystem::path File;
    bool Open = false;
    // Kept above every id in Entries and not lowered by a cancellation, so a cancelled id is not
    // handed out again.
    int NextId = 1;
    std::map<std::string, AndroidNotificationChannel> Channels;
    std::map<int, Entry> Entries;
    std::optional<AndroidNotificationIntentData> OpenedWith;
    LocalNotifications::Clock Clock;
    std::unique_ptr<NotificationPresenter> Presenter;
    engine::Event<const AndroidNotificationIntentData&> Received;
    engine::Event<const AndroidNotificationIntentData&> Clicked;
    // What the clicked notifications were scheduled as, kept even once the schedule has dropped them.
    std::map<int, AndroidNotificationIntentData> Presented;
    std::uint64_t JoinedEngine = 0;
    // In engine seconds; a negative value means no poll yet and makes the next frame poll at once.
    double LastPoll = -1;
};

NotificationState& State() {
    static NotificationState state;
    return state;
}

std::int64_t ToMilliseconds(TimePoint time) {
    // Anything finer than a millisecond is cut off: a fire time 12.3456 s after the epoch is
    // stored as 12345 and reads back as 12.345 s.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

TimePoint FromMilliseconds(std::int64_t ms) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds(ms)));
}

Json ToJson(const Entry& entry) {
    const auto& n = entry.Data.Notification;
    return {{"id", entry.Data.Id},
            {"channel", entry.Data.Channel},
            {"title", n.Title},
            {"text", n.Text},
            {"small_icon", n.SmallIcon},
            {"large_icon", n.LargeIcon},
            {"fire_time_ms", ToMilliseconds(n.FireTime)},
            {"delivered", entry.Delivered},
            {"desktop_id", entry.DesktopId}};
}

Entry EntryFromJson(const Json& json) {
    Entry entry;
    // Fields read with at() are required and throw when absent, which makes Open() treat the whole
    // file as damaged. Those read with value() fall back to a default when the key is missing.
    entry.Data.Id = json.at("id").get<int>();
    entry.Data.Channel = json.at("channel").get<std::string>();
    auto& n = entry.Data.Notification;
    n.Title = json.at("title").get<std::string>();
    n.Text = json.at("text").get<std::string>();
    n.SmallIcon = json.value("small_icon", "");
    n.LargeIcon = json.value("large_icon", "");
    n.FireTime = FromMilliseconds(json.at("fire_time_ms").get<std::int64_t>());
    entry.Delivered = json.value("delivered", false);
    entry.DesktopId = json.value("desktop_id", 0u);
    return entry;
}

void Save() {
    auto& state = State();
    Json channels = Json::array();
    for (const auto& [id, channel] : state.Channels) {
        // Only these four fields of a channel are stored. The flags, such as CanShowBadge, are
        // back at their default of false after the next Open().
        channels.push_back({{"id", id},
                            {"name", channel.Name},
                            {"description", channel.Description},
                            {"importance", static_cast<int>(channel.Importance)}});
    }
    Json entries = Json::array();
    for (const auto& [id, entry] : state.Entries) {
        entries.push_back(ToJson(entry));
    }
    Json document = {{"next_id", state.NextId}, {"channels", channels}, {"notifications", entries}};
    // The replace handler turns invalid UTF-8 in a title or text into the replacement character;
    // the default handler would throw and the schedule would not be written.
    engine::AtomicFile::Write(state.File, document.dump(1, '\t', false, Json::error_handler_t::replace));
}

void Load(const std::string& text) {
    auto& state = State();
    auto document = Json::parse(text);
    // Can throw at any step from the parse on, leaving the state partly filled; the caller has to
    // clear it then. The lower bound of 1 keeps new ids positive whatever the file says.
    state.NextId = std::max(document.at("next_id").get<int>(), 1);
    for (const auto& channel : document.at("channels")) {
        AndroidNotificationChannel record;
        record.Id = channel.at("id").get<std::string>();
        record.Name = channel.value("name", "");
        record.Description = channel.value("description", "");
        record.Importance = static_cast<Importance>(channel.value("importance", 3));
        state.Channels[record.Id] = record;
    }
    for (const auto& json : document.at("notifications")) {
        auto entry = EntryFromJson(json);
        // Guards against a counter that lags behind the entries: with next_id 3 and an entry 7 in
        // the file, the next new id is 8.
        state.NextId = std::max(state.NextId, entry.Data.Id + 1);
        state.Entries[entry.Data.Id] = entry;
    }
}

// A click while the game runs brings its window up, as tapping a notification brings up a phone's app.
void Clicked(int id) {
    auto& state = State();
    auto found = state.Presented.find(id);
    if (found == state.Presented.end()) {
        Debug::LogWarning("Notifications: a click on notification " + std::to_string(id) +
                          ", which this run did not show");
        return;
    }
    // Copied and erased before the handlers run. A repeated report of the same click then finds
    // nothing, and a handler may present the same id again without disturbing the data being
    // passed.
    auto data = found->second;
    state.Presented.erase(found);
    Debug::Log("Notifications: notification " + std::to_string(id) + " was clicked");
    if (auto* render = engine::RenderSystem::Current()) {
        render->RaiseWindow();
    }
    state.Clicked.Invoke(data);
}

void Install(NotificationPresenter& presenter) {
    presenter.SetClickHandler([](int id) { Clicked(id); });
}

NotificationPresenter& Presenter() {
    auto& state = State();
    // Built on first need, so a presenter set beforehand through SetPresenter() means the desktop
    // one is not created.
    if (!state.Presenter) {
        state.Presenter = std::make_unique<DesktopNotificationPresenter>();
        Install(*state.Presenter);
    }
    return *state.Presenter;
}

void Present(Entry& entry) {
    const auto& n = entry.Data.Notification;
    std::string icon;
    // The large icon wins over the small one. If neither is named or the picture is not found,
    // icon.png is tried, and failing that the path stays empty and the notification has no icon.
    const auto& iconName = n.LargeIcon.empty() ? n.SmallIcon : n.LargeIcon;
    auto picture = iconName.empty() ? std::nullopt : engine::Resources::PicturePath(iconName);
    if (!picture) {
        picture = engine::Resources::FilePath("icon.png"); // the application's own icon
    }
    if (picture) {
        icon = picture->string();
    }
    // Set whether or not anything appears on screen, so an entry is not presented again every
    // second where no notification service exists.
    entry.Delivered = true;
    // Stored before Show(), so the record is already there whenever the presenter reports a click.
    State().Presented[entry.Data.Id] = entry.Data;
    entry.DesktopId = Presenter().Show({entry.Data.Id, n.Title, n.Text, icon}).value_or(0);
    Debug::Log("Notifications: delivered " + std::to_string(entry.Data.Id) + " \"" + n.Title + "\"");
}

// Once a second of real time while an engine runs.
void JoinFrameLoop() {
    auto& state = State();
    if (engine::Engine::CurrentSerial() != state.JoinedEngine) {
        // A poll time taken under another engine means nothing to this one. If the time started
        // again from zero, an old value of 500 would hold back delivery for some 500 seconds.
        state.LastPoll = -1;
    }
    // The sdk:: prefix is needed: the plain name would mean this very function, which takes no
    // arguments.
    sdk::JoinFrameLoop(state.JoinedEngine, [] {
        auto& current = State();
        if (current.Presenter) {
            current.Presenter->Pump(); // a click is answered within a frame
        }
        double now = engine::Time::unscaledTime();
        // The callback can still run after Close(), hence the test of Open. With the last poll at
        // 10.0, a frame at 10.9 does nothing and one at 11.0 delivers.
        if (current.Open && (current.LastPoll < 0 || now - current.LastPoll >= 1.0)) {
            current.LastPoll = now;
            LocalNotifications::DeliverDue();
        }
    });
}

void Schedule(const AndroidNotification& notification, const std::string& channel, int id) {
    auto& state = State();
    // A delivered notification under this id may still be in the tray, and its desktop id is lost
    // once the entry is overwritten, so it is closed first.
    if (auto old = state.Entries.find(id); old != state.Entries.end() && old->second.Delivered) {
        Presenter().Close(old->second.DesktopId);
    }
    // The new entry starts undelivered, so an id that already fired will fire again at its new
    // time.
    state.Entries[id] = Entry{{id, channel, notification}, false, 0};
    // An explicit id can jump ahead of the counter: with NextId at 4, id 10 moves it to 11, while
    // id 2 leaves it at 4.
    state.NextId = std::max(state.NextId, id + 1);
    Save();
}

bool CanSchedule(const std::string& channel) {
    auto& state = State();
    if (!state.Open) {
        Debug::LogError("Notifications: the schedule is not open; nothing is scheduled");
        return false;
    }
    if (!state.Channels.contains(channel)) {
        Debug::LogError("Notifications: no channel \"" + channel + "\" is registered; nothing is scheduled");
        return false;
    }
    return true;
}

} // namespace

void LocalNotifications::Open(const std::filesystem::path& folder) {
    auto& state = State();
    state.File = folder / "notifications.json";
    state.Open = true;
    // Everything belonging to a folder is reset first, so opening a second one does not mix two
    // schedules. Listeners, clock and presenter are kept. Overdue entries are not delivered here
    // but at the next poll or status check.
    state.NextId = 1;
    state.Channels.clear();
    state.Entries.clear();
    state.OpenedWith.reset();
    if (auto text = engine::AtomicFile::ReadText(state.File)) {
        try {
            Load(*text);
        } catch (const std::exception& e) {
            Debug::LogError("Notifications: " + state.File.string() + " is damaged (" + e.what() +
                            "); it is kept as notifications.json.damaged and the schedule starts empty");
            std::error_code ignored;
            std::filesystem::rename(state.File, folder / "notifications.json.damaged", ignored);
            // Load() may have stored some channels and entries before it threw, so what it fills
            // is cleared again.
            state.NextId = 1;
            state.Channels.clear();
            state.Entries.clear();
        }
    }
    JoinFrameLoop();
}

void LocalNotifications::Close() {
    auto& state = State();
    // Nothing is written here, because every change to the schedule was saved when it was made.
    // Listeners are dropped, so they must subscribe again after a reopen; the clock and the
    // presenter stay.
    state.Open = false;
    state.Channels.clear();
    state.Entries.clear();
    state.OpenedWith.reset();
    state.Received.Clear();
    state.Clicked.Clear();
}

bool LocalNotifications::IsOpen() {
    return State().Open;
}

void LocalNotifications::SetClock(Clock clock) {
    State().Clock = std::move(clock);
}

std::chrono::system_clock::time_point LocalNotifications::Now() {
    auto& clock = State().Clock;
    return clock ? clock() : std::chrono::system_clock::now();
}

void LocalNotifications::SetPresenter(std::unique_ptr<NotificationPresenter> presenter) {
    State().Presenter = std::move(presenter);
    // These records belong to notifications shown by the previous presenter, which can no longer
    // report clicks. A null presenter is accepted: Presenter() then builds the desktop one when it
    // is next needed.
    State().Presented.clear();
    if (State().Presenter) {
        Install(*State().Presenter);
    }
}

void LocalNotifications::RegisterNotificationChannel(const AndroidNotificationChannel& channel) {
    auto& state = State();
    if (!state.Open) {
        return;
    }
    // Registering an id again replaces its channel, and entries already scheduled on it are left
    // alone.
    state.Channels[channel.Id] = channel;
    Save();
}

std::optional<AndroidNotificationChannel> LocalNotifications::GetNotificationChannel(const std::string& id) {
    auto& channels = State().Channels;
    auto found = channels.find(id);
    return found == channels.end() ? std::nullopt : std::optional(found->second);
}

int LocalNotifications::SendNotification(const AndroidNotification& notification,
                                         const std::string& channel) {
    if (!CanSchedule(channel)) {
        return -1;
    }
    // Read before Schedule(), which moves the counter past this id.
    int id = State().NextId;
    Schedule(notification, channel, id);
    return id;
}

void LocalNotifications::SendNotificationWithExplicitID(const AndroidNotification& notification,
                                                        const std::string& channel, int id) {
    // Ids start at 1; a negative one could also be mistaken for the -1 with which
    // SendNotification() reports failure.
    if (id <= 0) {
        Debug::LogError("Notifications: " + std::to_string(id) + " is not a notification id");
        return;
    }
    if (CanSchedule(channel)) {
        Schedule(notification, channel, id);
    }
}

NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) {
    auto& state = State();
    if (!state.Open) {
        return NotificationStatus::Unavailable;
    }
    // Delivering first keeps the answer from lagging behind the poll: a notification that fell due
    // 0.3 s ago already reads as Delivered. It can run listeners, which may cancel or reschedule,
    // so the lookup has to come after it.
    DeliverDue();
    auto found = state.Entries.find(id);
    if (found == state.Entries.end()) {
        return NotificationStatus::Unknown;
    }
    return found->second.Delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void LocalNotifications::CancelNotification(int id) {
    auto& state = State();
    auto found = state.Entries.find(id);
    if (found == state.Entries.end()) {
        return;
    }
    if (found->second.Delivered) {
        // Uses the entry's desktop id, so the tray must be cleared before the entry is erased.
        Presenter().Close(found->second.DesktopId);
    }
    state.Entries.erase(found);
    Save();
}

void LocalNotifications::CancelAllNotifications() {
    auto& state = State();
    // With nothing to cancel, the file is not rewritten.
    if (state.Entries.empty()) {
        return;
    }
    for (const auto& [id, entry] : state.Entries) {
        if (entry.Delivered) {
            Presenter().Close(entry.DesktopId);
        }
    }
    state.Entries.clear();
    Save();
}

int LocalNotifications::DeliverDue() {
    auto& state = State();
    if (!state.Open) {
        return 0;
    }
    // One reading of the clock serves the whole pass. At time 150, entries due at 100 and 150 are
    // delivered and one due at 200 waits; the result is 2. Entries are presented in order of id,
    // not of fire time.
    auto now = Now();
    std::vector<AndroidNotificationIntentData> delivered;
    for (auto& [id, entry] : state.Entries) {
        if (!entry.Delivered && entry.Data.Notification.FireTime <= now) {
            Present(entry);
            // Copies are collected rather than raising the event here, since a listener may
            // schedule or cancel and so change the map under this loop.
            delivered.push_back(entry.Data);
        }
    }
    if (delivered.empty()) {
        return 0;
    }
    // Saved before any listener runs, so the file already records the delivery whatever a listener
    // does. A listener that calls back into DeliverDue() finds these entries marked and does not
    // deliver them twice.
    Save();
    for (const auto& data : delivered) {
        state.Received.Invoke(data);
    }
    return static_cast<int>(delivered.size());
}

engine::Event<const AndroidNotificationIntentData&>& LocalNotifications::OnNotificationReceived() {
    return State().Received;
}

engine::Event<const AndroidNotificationIntentData&>& LocalNotifications::OnNotificationClicked() {
    return State().Clicked;
}

void LocalNotifications::WaitForClick(std::chrono::milliseconds maxWait) {
    // Reads the field instead of calling Presenter(): without a presenter nothing has been shown,
    // so there is no click to wait for and no reason to create one.
    if (auto& presenter = State().Presenter) {
        presenter->Wait(maxWait);
    }
}

int LocalNotifications::Clickable() {
    auto& presenter = State().Presenter;
    return presenter ? presenter->Clickable() : 0;
}

bool LocalNotifications::OpenedWith(int id) {
    auto& state = State();
    // Needs Open() first, since the lookup goes to the loaded schedule. Whether the entry was
    // marked delivered does not matter.
    auto found = state.Entries.find(id);
    if (found == state.Entries.end()) {
        Debug::LogError("Notifications: the game was opened with notification " + std::to_string(id) +
                        ", which the schedule does not know; starting as usual");
        return false;
    }
    // A copy, so GetLastNotificationIntent() still returns it after the entry is cancelled; the
    // next Open() or Close() clears it.
    state.OpenedWith = found->second.Data;
    return true;
}

std::optional<AndroidNotificationIntentData> LocalNotifications::GetLastNotificationIntent() {
    return State().OpenedWith;
}

std::vector<AndroidNotificationIntentData> LocalNotifications::All() {
    std::vector<AndroidNotificationIntentData> all;
    for (const auto& [id, entry] : State().Entries) {
        // Copies without the delivered flag; CheckScheduledNotificationStatus() tells the two
        // kinds apart.
        all.push_back(entry.Data);
    }
    return all;
}

} // namespace sdk
