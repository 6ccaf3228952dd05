#pragma once
// A real HTTP server on 127.0.0.1 for request tests: routes are plain handlers, requests are recorded.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace bvtest {

class LoopbackServer {
public:
    struct Seen {
        std::string path;
        std::string query;  // raw, as sent
        httplib::Headers headers;
    };

    LoopbackServer() {
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            std::string query;
            const auto q = req.target.find('?');
            if (q != std::string::npos) query = req.target.substr(q + 1);
            seen_.push_back({req.path, query, req.headers});
        });
    }
    ~LoopbackServer() { Stop(); }

    /// Serves body with status under path.
    void Serve(const std::string& path, std::string body, int status = 200, std::string type = "text/plain") {
        server_.Get(path,
                    [body = std::move(body), status, type](const httplib::Request&, httplib::Response& res) {
                        res.status = status;
                        res.set_content(body, type);
                    });
    }
    /// Never answers until the test ends (or 10 s pass).
    void Hang(const std::string& path) {
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!released_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
    }
    void Route(const std::string& path, httplib::Server::Handler handler) {
        server_.Get(path, std::move(handler));
    }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose accept loop runs; wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        released_ = true;
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    std::vector<Seen> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

/// Steps frames until done() holds or the wall-clock bound passes; headless frames take no time.
inline bool FramesUntil(bv::Engine& engine, const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace bvtest
