#pragma once
// A print spooler that stops answering, for tests. It listens on a port of
// 127.0.0.1 and passes each connection's requests on to a real spooler (the
// private cupsd) and the answers back, until a request of the kind it is
// told to stall comes: that request is never passed on and never answered,
// and the connection stays open and silent, whatever else the client sends,
// until the client leaves. Other connections go on as before.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vantrel::test {

// IPP operations the program sends.
namespace ipp_operation {
inline constexpr int kCreateJob = 0x0005;
inline constexpr int kSendDocument = 0x0006;
inline constexpr int kCancelJob = 0x0008;
inline constexpr int kGetPrinterAttributes = 0x000B;
inline constexpr int kCupsGetDefault = 0x4001;
inline constexpr int kCupsGetPrinters = 0x4002;
}  // namespace ipp_operation

// The client's half of one connection: HTTP requests one after another, each
// read far enough to know its IPP operation before any of it is passed on.
class RequestStream {
 public:
  // Takes bytes from the client and gives what may be passed on; `stall`
  // says of each request's operation whether it is held, `seen` hears of
  // each. Once a request is held, nothing more passes.
  std::string Feed(std::string_view bytes, const std::function<bool(int)>& stall,
                   const std::function<void(int)>& seen) {
    if (stalled_) return {};
    buffer_ += bytes;
    std::string out;
    while (Step()) {
      if (!known_ && (body_.size() >= 4 || ended_)) {
        const int operation =
            body_.size() >= 4
                ? (static_cast<unsigned char>(body_[2]) << 8 | static_cast<unsigned char>(body_[3]))
                : 0;
        seen(operation);
        if (stall(operation)) {
          stalled_ = true;
          buffer_.clear();
          return out;
        }
        known_ = true;
      }
      if (known_) {
        out.append(buffer_, 0, parsed_);
        buffer_.erase(0, parsed_);
        parsed_ = 0;
      }
      if (ended_) {
        ended_ = known_ = false;
        body_.clear();
      }
    }
    return out;
  }
  bool Stalled() const { return stalled_; }

 private:
  enum class Part { kHead, kLength, kChunkSize, kChunkData, kChunkEnd, kTrailer };

  // Reads one part of the request from what is buffered; false when more
  // input is needed first.
  bool Step() {
    switch (part_) {
      case Part::kHead: {
        const std::size_t end = buffer_.find("\r\n\r\n", parsed_);
        if (end == std::string::npos) return false;
        std::string head = buffer_.substr(parsed_, end - parsed_);
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        parsed_ = end + 4;
        const std::size_t length = head.find("\ncontent-length:");
        if (head.find("\ntransfer-encoding: chunked") != std::string::npos) {
          part_ = Part::kChunkSize;
        } else if (length != std::string::npos &&
                   (left_ = std::strtoul(head.c_str() + length + 16, nullptr, 10)) > 0) {
          part_ = Part::kLength;
        } else {
          ended_ = true;
        }
        return true;
      }
      case Part::kLength:
      case Part::kChunkData: {
        const std::size_t n = std::min(left_, buffer_.size() - parsed_);
        if (n == 0) return false;
        if (body_.size() < 4) body_.append(buffer_, parsed_, std::min(n, 4 - body_.size()));
        parsed_ += n;
        left_ -= n;
        if (left_ == 0) {
          ended_ = part_ == Part::kLength;
          part_ = ended_ ? Part::kHead : Part::kChunkEnd;
        }
        return true;
      }
      case Part::kChunkEnd:
        if (buffer_.size() - parsed_ < 2) return false;
        parsed_ += 2;
        part_ = Part::kChunkSize;
        return true;
      case Part::kChunkSize:
      case Part::kTrailer: {
        const std::size_t eol = buffer_.find("\r\n", parsed_);
        if (eol == std::string::npos) return false;
        const std::string line = buffer_.substr(parsed_, eol - parsed_);
        parsed_ = eol + 2;
        if (part_ == Part::kChunkSize) {
          left_ = std::strtoul(line.c_str(), nullptr, 16);
          part_ = left_ > 0 ? Part::kChunkData : Part::kTrailer;
        } else if (line.empty()) {
          part_ = Part::kHead;
          ended_ = true;
        }
        return true;
      }
    }
    return false;
  }

  std::string buffer_;      // the client's bytes not yet passed on
  std::size_t parsed_ = 0;  // how much of buffer_ is read
  Part part_ = Part::kHead;
  std::size_t left_ = 0;  // of the body or of the chunk
  std::string body_;      // the body's first bytes, up to the operation
  bool known_ = false;    // the request's operation is known, and it passes
  bool ended_ = false;    // the request has been read to its end
  bool stalled_ = false;
};

class StallingProxy {
 public:
  // Where the proxy stops answering.
  enum class Stall {
    kNothing,
    kStatusQuery,  // the questions about destinations: which, and how they are
    kCreateJob,
    kSendDocument,
  };

  // `upstream` is "127.0.0.1:PORT".
  StallingProxy(const std::string& upstream, Stall stall)
      : upstreamPort_(std::atoi(upstream.substr(upstream.rfind(':') + 1).c_str())), stall_(stall) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(stop_, O_CLOEXEC) != 0) {
      throw std::runtime_error("stalling proxy: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~StallingProxy() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(stop_[1], &byte, 1);
    acceptor_.join();
    for (std::thread& relay : relays_) relay.join();
    close(listener_);
    close(stop_[0]);
    close(stop_[1]);
  }
  StallingProxy(const StallingProxy&) = delete;
  StallingProxy& operator=(const StallingProxy&) = delete;

  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

  void SetStall(Stall stall) {
    std::lock_guard<std::mutex> lock(mutex_);
    stall_ = stall;
  }
  // Called after each request the proxy reads, held ones too, and whenever
  // the number of held requests changes; from the proxy's threads.
  void OnChange(std::function<void()> changed) {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_ = std::move(changed);
  }

  // The operations of the requests read so far, held ones too, in order.
  std::vector<int> Operations() {
    std::lock_guard<std::mutex> lock(mutex_);
    return operations_;
  }
  int Count(int operation) {
    const std::vector<int> seen = Operations();
    return static_cast<int>(std::count(seen.begin(), seen.end(), operation));
  }
  // How many held requests still have their client waiting.
  int Held() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }
  // Waits until Held() is `n`, or the timeout has passed; whether it is.
  bool WaitHeld(int n, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return heldChanged_.wait_for(lock, timeout, [&] { return held_ == n; });
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  bool Stalls(int operation) {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (stall_) {
      case Stall::kNothing:
        return false;
      case Stall::kStatusQuery:
        return operation == ipp_operation::kGetPrinterAttributes ||
               operation == ipp_operation::kCupsGetDefault ||
               operation == ipp_operation::kCupsGetPrinters;
      case Stall::kCreateJob:
        return operation == ipp_operation::kCreateJob;
      case Stall::kSendDocument:
        return operation == ipp_operation::kSendDocument;
    }
    return false;
  }

  void Seen(int operation) {
    std::function<void()> changed;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      operations_.push_back(operation);
      changed = changed_;
    }
    if (changed) changed();
  }

  void ChangeHeld(int by) {
    std::function<void()> changed;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ += by;
      heldChanged_.notify_all();
      changed = changed_;
    }
    if (changed) changed();
  }

  void Accept() {
    for (;;) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents & POLLIN) return;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) relays_.emplace_back([this, client] { Relay(client); });
    }
  }

  static bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  void Relay(int client) {
    int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(upstreamPort_);
    if (upstream >= 0 &&
        connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(upstream);
      upstream = -1;
    }
    RequestStream requests;
    char buffer[65536];
    while (upstream >= 0 || requests.Stalled()) {
      pollfd fds[3] = {{client, POLLIN, 0}, {stop_[0], POLLIN, 0}, {upstream, POLLIN, 0}};
      if (poll(fds, upstream >= 0 ? 3 : 2, -1) < 0) continue;
      if (fds[1].revents & POLLIN) break;
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        const bool wasStalled = requests.Stalled();
        const std::string pass = requests.Feed(
            std::string_view(buffer, static_cast<std::size_t>(n)),
            [this](int operation) { return Stalls(operation); },
            [this](int operation) { Seen(operation); });
        if (!pass.empty() && !SendAll(upstream, pass)) break;
        if (requests.Stalled() && !wasStalled) {
          ChangeHeld(1);
          // The spooler behind hears nothing more of this connection.
          close(upstream);
          upstream = -1;
        }
      }
      if (upstream >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
        if (n <= 0 || !SendAll(client, std::string_view(buffer, static_cast<std::size_t>(n)))) {
          break;
        }
      }
    }
    if (requests.Stalled()) ChangeHeld(-1);
    if (upstream >= 0) close(upstream);
    close(client);
  }

  int upstreamPort_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> relays_;  // only the acceptor adds to it
  std::mutex mutex_;
  std::condition_variable heldChanged_;
  Stall stall_;
  std::function<void()> changed_;
  std::vector<int> operations_;
  int held_ = 0;
};

}  // namespace vantrel::test
