#pragma once
// A tiny HTTP/1.1 server for tests of the real web client: it listens on 127.0.0.1 at a port the
// system picks, answers each connection's one GET from a table of routes on its own threads, and
// counts the requests per path. The destructor stops it and closes every connection.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::vector<std::string> headers;  // extra "Name: value" lines
    std::vector<std::uint8_t> body;
    bool sendLength = true;            // false: the end of the body is the end of the connection
    std::size_t pieceBytes = 0;        // > 0: the body goes out in pieces of this size ...
    int pieceDelayMs = 0;              // ... with this pause before each
    bool hang = false;                 // reads the request and never answers
  };

  // Throws std::runtime_error when no port can be opened.
  LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  // Answers GETs of `path` (the request target, query included). Unrouted paths get 404.
  void Route(std::string path, Response response);
  void RouteText(std::string path, int status, std::string_view text);
  // A redirect to `location` (absolute or relative).
  void Redirect(std::string path, std::string location, int status = 302);

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  int RequestCount(std::string_view path) const;

  void Stop();

 private:
  void AcceptLoop();
  void Serve(int socket);
  bool SendAll(int socket, const void* data, std::size_t size);
  bool Pause(int milliseconds);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response, std::less<>> routes_;
  std::map<std::string, int, std::less<>> counts_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Joins the workers that have finished.
  void Reap();

  std::vector<int> sockets_;
  std::vector<Worker> workers_;
  std::thread acceptor_;
};

}  // namespace engine::test
