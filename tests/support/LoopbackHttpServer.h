// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for testing the HTTP client without a network.
// Responses are scripted per path; each connection is served on its own thread and then closed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sd::test {

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;          // wait before answering (time-out tests)
    bool chunked = false;     // send the body with chunked transfer encoding, no length
    int repeatBody = 1;       // send the body this many times (as that many chunks when chunked)
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the socket could not be opened (the tests then fail with the reason).
  bool ok() const { return listenFd_ >= 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;

  void Route(const std::string& path, Response response);
  // Paths requested so far, in order.
  std::vector<std::string> Requests() const;
  void Stop();

 private:
  void AcceptLoop();
  void Serve(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> workers_;
};

}  // namespace sd::test
