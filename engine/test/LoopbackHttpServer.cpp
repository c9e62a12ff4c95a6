/*
 * Runs one acceptor thread that hands connections to worker threads; a worker reads one request,
 * looks up its path, answers and closes. mutex_ guards the routes, counts, open sockets and
 * workers, which the caller's thread shares with these threads. Waits are cut into short slices
 * that look at stopping_ again, so that Stop can end them soon.
 */
#include "engine/test/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>

namespace engine::test {

namespace {

// Longest single poll: a waiting loop looks at stopping_ again about every 20 ms.
constexpr int kPollMs = 20;
// Reading stops at this size even without the blank line that ends the headers. The size is tested
// before a read, so a request can run up to 4095 bytes over.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("LoopbackHttpServer: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
  }
  // Port 0 above lets the system pick; getsockname wrote its choice into address. The thread
  // starts last, once listener_ and port_ are set.
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  Stop();
}

void LoopbackHttpServer::Route(std::string path, Response response) {
  std::lock_guard lock(mutex_);
  routes_.insert_or_assign(std::move(path), std::move(response));
}

void LoopbackHttpServer::RouteText(std::string path, int status, std::string_view text) {
  Response r;
  r.status = status;
  r.headers.push_back("Content-Type: text/plain");
  r.body.assign(text.begin(), text.end());
  Route(std::move(path), std::move(r));
}

void LoopbackHttpServer::Redirect(std::string path, std::string location, int status) {
  Response r;
  r.status = status;
  r.headers.push_back("Location: " + location);
  Route(std::move(path), std::move(r));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackHttpServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

void LoopbackHttpServer::Stop() {
  if (stopping_.exchange(true)) return;
  // With the acceptor gone, no worker can be added and no thread polls listener_ when it is closed
  // below.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Wakes workers waiting on their sockets. They are joined after the lock is released, because
    // Serve needs mutex_ to remove its socket.
    for (int s : sockets_) ::shutdown(s, SHUT_RDWR);
    workers.swap(workers_);
  }
  for (auto& w : workers) w.thread.join();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const int s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (s < 0) continue;
    // Reap locks mutex_ itself, so it must run before the lock here.
    Reap();
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(s);
      break;
    }
    const int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockets_.push_back(s);
    // On the heap and shared, since the Worker may move while its thread still holds the flag.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([this, s, done] {
                          Serve(s);
                          done->store(true);
                        }),
                        done});
  }
}

void LoopbackHttpServer::Reap() {
  std::vector<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    // Running workers go to the front; the finished ones behind split are moved out and joined
    // without the lock.
    auto split = std::partition(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.done->load(); });
    std::move(split, workers_.end(), std::back_inserter(finished));
    workers_.erase(split, workers_.end());
  }
  for (auto& w : finished) w.thread.join();
}

bool LoopbackHttpServer::Pause(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // Sleeps at most 5 ms at a time; a false result tells Serve to drop the rest of the body.
  while (!stopping_ && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 5)));
  return !stopping_;
}

bool LoopbackHttpServer::SendAll(int socket, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0 && !stopping_) {
    pollfd p{socket, POLLOUT, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE, which would by
    // default end the process. send may take less than size, so the loop goes on from there.
    const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return size == 0;
}

void LoopbackHttpServer::Serve(int socket) {
  std::string request;
  char buffer[4096];
  while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    pollfd p{socket, POLLIN, 0};
    if (::poll(&p, 1, kPollMs) <= 0) continue;
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  std::string path;
  if (request.rfind("GET ", 0) == 0) {
    // For "GET /a?x=1 HTTP/1.1" end is 10 and path is "/a?x=1". Other methods leave path empty and
    // are not counted.
    const std::size_t end = request.find(' ', 4);
    if (end != std::string::npos) path = request.substr(4, end - 4);
  }
  Response response;
  bool routed = false;
  {
    std::lock_guard lock(mutex_);
    // Counted before the answer goes out, so a client that has its answer is already in
    // RequestCount.
    if (!path.empty()) ++counts_[path];
    if (auto it = routes_.find(path); it != routes_.end()) {
      response = it->second;
      routed = true;
    }
  }
  if (!routed) {
    response.status = 404;
    const std::string text = "no route";
    response.body.assign(text.begin(), text.end());
  }
  if (response.hang) {
    while (!stopping_) {
      pollfd p{socket, POLLIN, 0};
      if (::poll(&p, 1, kPollMs) > 0 && ::recv(socket, buffer, sizeof buffer, 0) <= 0) break;  // peer left
    }
  } else if (!stopping_) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    if (response.sendLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& h : response.headers) head += h + "\r\n";
    head += "Connection: close\r\n\r\n";
    bool ok = SendAll(socket, head.data(), head.size());
    // A body of 10 bytes with pieceBytes 4 goes out as 4, 4 and 2. An empty body can make piece 0,
    // but then the loop does not run.
    const std::size_t piece = response.pieceBytes > 0 ? response.pieceBytes : response.body.size();
    for (std::size_t at = 0; ok && at < response.body.size(); at += piece) {
      if (response.pieceDelayMs > 0 && !Pause(response.pieceDelayMs)) break;
      ok = SendAll(socket, response.body.data() + at, std::min(piece, response.body.size() - at));
    }
  }
  ::shutdown(socket, SHUT_WR);
  std::lock_guard lock(mutex_);
  // Removed and closed under one lock: otherwise Stop could shut down a descriptor number already
  // given to another connection.
  std::erase(sockets_, socket);
  ::close(socket);
}

}  // namespace engine::test
