/*
 * Collects every log line written while an instance lives: the constructor installs a sink that
 * appends each line under the mutex, since lines can arrive from any thread, and the destructor
 * restores the sink that was there before.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"

// The log lines written while it lives (from any thread).
class LogLines {
 public:
  LogLines() {
    previous_ = foundation::Log::setSink([this](foundation::LogLevel, const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  // The sink captures `this`, so nested instances must be destroyed in reverse order of creation,
  // or a stale sink comes back.
  ~LogLines() { foundation::Log::setSink(previous_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  bool contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  foundation::Log::Sink previous_;
};
