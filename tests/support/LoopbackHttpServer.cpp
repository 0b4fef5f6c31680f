/*
 * Accepts connections on one thread and gives each its own worker, which reads the request head,
 * looks up the path, waits out the scripted delay and writes the reply. Routes, the request log
 * and the worker list share one mutex. The accept, read and delay loops poll a stop flag, so Stop
 * can join the threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace sd::test {

namespace {

bool SendAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    // Without MSG_NOSIGNAL, a client that hung up would raise SIGPIPE and end the test process.
    // send may take only part of the data, hence the offset.
    ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // the client hung up (e.g. it stopped an oversized body)
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return;
  }
  // Set before the thread starts, because AcceptLoop reads it without the lock.
  listenFd_ = fd;
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Stop() {
  // The exchange makes a second call, such as the destructor's after an explicit Stop, return at
  // once.
  if (stop_.exchange(true)) return;
  // The accept thread goes first, so no worker can be added after the swap.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> workers;
  {
    // Joining under the lock would deadlock, as a worker takes the same mutex in Serve.
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms limit is how soon the loop notices a stop while no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] {
      Serve(fd);
      ::close(fd);
    });
  }
}

void LoopbackHttpServer::Serve(int fd) {
  // Read the request head.
  std::string head;
  char buf[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  const size_t sp1 = head.find(' ');
  // The path lies between the first two spaces: "GET /a HTTP/1.1" gives "/a". A query string stays
  // part of it and must match the route too.
  const size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) return;
  const std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);

  Response r;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    auto it = routes_.find(path);
    if (it != routes_.end()) r = it->second;
    else r = Response{404, "not found"};
  }
  // Delay in small steps so Stop() is never held up for long.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
       std::chrono::steady_clock::now() < until && !stop_;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (stop_) return;

  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  for (const auto& [k, v] : r.headers) out += k + ": " + v + "\r\n";
  out += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
  if (r.chunked) out += "Transfer-Encoding: chunked\r\n\r\n";
  else out += "Content-Length: " + std::to_string(r.body.size() * static_cast<size_t>(r.repeatBody)) + "\r\n\r\n";
  if (!SendAll(fd, out)) return;
  char size[32];
  // Chunk sizes are hexadecimal: a 26-byte body gives "1a".
  std::snprintf(size, sizeof size, "%zx\r\n", r.body.size());
  for (int i = 0; i < r.repeatBody && !stop_; ++i) {
    if (r.chunked) {
      // A zero-length chunk would end the body, so an empty one leaves just the terminator below.
      if (r.body.empty()) break;
      if (!SendAll(fd, size + r.body + "\r\n")) return;
    } else if (!SendAll(fd, r.body)) {
      return;
    }
  }
  if (r.chunked) SendAll(fd, "0\r\n\r\n");
  ::shutdown(fd, SHUT_WR);
}

}  // namespace sd::test
