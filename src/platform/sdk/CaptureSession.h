#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/CaptureDeviceInput.h"
#include "platform/sdk/CaptureMetadataOutput.h"
#include "platform/sdk/MetadataObject.h"

namespace sdk {

enum class SessionPreset { High, Medium, Low, Photo };

// Joins the camera to outputs and runs it. Make it with std::make_shared. The harness hooks
// stand in for the camera seeing codes: they reach the outputs of the sessions that run.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
 public:
  CaptureSession();
  ~CaptureSession();
  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

  SessionPreset sessionPreset() const { return preset_; }
  void setSessionPreset(SessionPreset preset) { preset_ = preset; }

  // An input or output is added once; an output belongs to one session.
  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
  void addInput(const std::shared_ptr<CaptureDeviceInput>& input);
  bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
  void addOutput(const std::shared_ptr<CaptureMetadataOutput>& output);
  const std::vector<std::shared_ptr<CaptureDeviceInput>>& inputs() const { return inputs_; }
  const std::vector<std::shared_ptr<CaptureMetadataOutput>>& outputs() const { return outputs_; }
  bool hasOutput(const CaptureMetadataOutput& output) const;

  void startRunning() { running_ = true; }
  void stopRunning() { running_ = false; }
  bool isRunning() const { return running_; }

  // Harness hooks.
  // The camera sees `objects` (possibly none): every running session with a camera input posts
  // them to its outputs' delegates (see CaptureMetadataOutput), which get them on their queue
  // (the main run loop: run it) if the session still runs then. Returns the number of outputs
  // that posted; 0 when nothing runs.
  static std::size_t deliverToRunning(const std::vector<MetadataObject>& objects);
  // The camera sees the picture in a PNG file: the codes found in it are delivered as above. A
  // picture without a code delivers nothing. Returns the number of outputs that posted; 0 with
  // `error` set when the file cannot be read.
  static std::size_t deliverImageFileToRunning(const std::string& path,
                                               std::string* error = nullptr);
  static std::vector<std::shared_ptr<CaptureSession>> runningSessions();
  // Stops every session.
  static void reset();

 private:
  SessionPreset preset_ = SessionPreset::High;
  std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
  std::vector<std::shared_ptr<CaptureMetadataOutput>> outputs_;
  // Read on the delegate's queue, which may be a background one.
  std::atomic<bool> running_ = false;
};

}  // namespace sdk
