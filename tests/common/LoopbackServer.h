#pragma once
// A loopback HTTP server for tests: answers GETs from a table of paths the test fills (status, body,
// content type), takes POSTs with the status the test sets, and records every request. A path marked as
// stalling never answers, a GET or a POST, until the server stops, for timeout tests. Routes may change while
// it runs.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

class LoopbackServer {
public:
    struct Request {
        std::string Method;
        std::string Path;
        std::string Body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "application/json");
    void Remove(const std::string& path);
    void Stall(const std::string& path);
    // Announces `announced` bytes, sends only `body`, then drops the connection: a download cut off mid-way.
    void CutOff(const std::string& path, std::string body, std::size_t announced);
    // Answers with a 302 to `location`.
    void Redirect(const std::string& path, std::string location);
    // What POSTs get answered with (200 unless changed).
    void SetPostStatus(int status);

    std::string Url(const std::string& path = "") const;
    std::vector<Request> Requests() const;
    int CountRequests(const std::string& path) const;

private:
    struct Route {
        std::string Body;
        int Status = 200;
        std::string ContentType;
        bool Stalls = false;
        std::string Location;
        std::size_t Announced = 0; // more than the body: cut off
    };

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _stopping;
    bool _stopped = false;
    std::map<std::string, Route> _routes;
    std::vector<Request> _requests;
    int _postStatus = 200;
};

} // namespace testing_support
