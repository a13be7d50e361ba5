/*
 * Runs a real HTTP server on the loopback interface, on a thread of its own, so tests can exercise
 * client code against scripted answers. Tests fill a table of routes by path; the handlers record
 * each request and then look its path up there. One mutex guards the routes, the request list, the
 * POST status and the stop flag, since tests and handlers run on different threads.
 */
#include "common/LoopbackServer.h"

#include "engine/net/Http.h"

#include <chrono>
#include <httplib.h>

namespace testing_support {

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        // Recorded before the lookup, so requests answered with 404 are counted too.
        _requests.push_back({"GET", request.path, ""});
        auto found = _routes.find(request.path);
        if (found == _routes.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        if (found->second.Stalls) {
            // The wait releases the mutex, so other requests and the test's own calls go on
            // meanwhile. It ends at shutdown or after five seconds.
            _stopping.wait_for(lock, std::chrono::seconds(5), [this] { return _stopped; });
            return;
        }
        if (!found->second.Location.empty()) {
            response.set_redirect(found->second.Location);
            return;
        }
        // With a 10-byte body and 100 announced, the first call sends the 10 bytes and the next,
        // at offset 10, returns false. The body is copied into the lambda because it is sent after
        // this handler has returned and released the lock, when the route may have changed.
        if (found->second.Announced > found->second.Body.size()) {
            response.set_content_provider(
                found->second.Announced, found->second.ContentType,
                [body = found->second.Body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset >= body.size()) {
                        return false; // the rest never comes: the connection is dropped
                    }
                    sink.write(body.data() + offset, std::min(length, body.size() - offset));
                    return true;
                });
            return;
        }
        response.status = found->second.Status;
        response.set_content(found->second.Body, found->second.ContentType);
    });
    _server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        _requests.push_back({"POST", request.path, request.body});
        // For a POST the route matters only if it stalls; otherwise any path, known or not, gets
        // the same status and body.
        if (auto found = _routes.find(request.path); found != _routes.end() && found->second.Stalls) {
            _stopping.wait_for(lock, std::chrono::seconds(5), [this] { return _stopped; });
            return;
        }
        response.status = _postStatus;
        response.set_content("{}", "application/json");
    });
    // Binding before the thread starts means the port is known by the time the constructor
    // returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before the accept loop runs would be lost and the loop would never end.
    while (!_server->is_running()) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    // The HTTP worker keeps connections alive; closing them first lets the server stop at once.
    engine::Http::Shutdown();
    {
        // Set under the mutex so a handler about to wait cannot miss it, and released before the
        // join because a woken handler needs the mutex to finish.
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _stopping.notify_all();
    _server->stop();
    _thread.join();
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(_mutex);
    // Replaces the whole route, so an earlier stall, redirect or cut-off on this path ends for new
    // requests. One already stalled keeps waiting, as it watches only the stop flag.
    _routes[path] = Route{std::move(body), status, std::move(contentType), false, {}};
}

void LoopbackServer::Remove(const std::string& path) {
    std::lock_guard lock(_mutex);
    _routes.erase(path);
}

void LoopbackServer::Stall(const std::string& path) {
    std::lock_guard lock(_mutex);
    _routes[path] = Route{"", 200, "text/plain", true, {}};
}

// The announced size must exceed the body's; otherwise the handler sends the body as an ordinary
// complete answer.
void LoopbackServer::CutOff(const std::string& path, std::string body, std::size_t announced) {
    std::lock_guard lock(_mutex);
    _routes[path] = Route{std::move(body), 200, "application/octet-stream", false, {}, announced};
}

void LoopbackServer::Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(_mutex);
    _routes[path] = Route{"", 302, "text/plain", false, std::move(location)};
}

void LoopbackServer::SetPostStatus(int status) {
    std::lock_guard lock(_mutex);
    _postStatus = status;
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// Counts GET and POST alike, by exact path.
int LoopbackServer::CountRequests(const std::string& path) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& request : _requests) {
        count += request.Path == path ? 1 : 0;
    }
    return count;
}

} // namespace testing_support
