/*
 * Keeps a process-wide list of live sessions so the static harness hooks can find the running ones
 * and push codes to their outputs. Sessions join the list when constructed and leave it when
 * destroyed. reset, registered with the process state, stops them all but removes none.
 */
#include "platform/sdk/CaptureSession.h"

#include <algorithm>

#include "platform/foundation/ProcessState.h"
#include "platform/sdk/CodeImageDecoder.h"

namespace sdk {

namespace {

// Never destroyed: the application's window may still own a session when static destructors
// run at exit, and that session deregisters itself then.
std::vector<CaptureSession*>& registry() {
  static auto* sessions = new std::vector<CaptureSession*>();
  return *sessions;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &CaptureSession::reset);

}  // namespace

CaptureSession::CaptureSession() {
  registry().push_back(this);
}

CaptureSession::~CaptureSession() {
  auto& sessions = registry();
  sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
  // Rejects null and an input already in this session; the same input can still go into other
  // sessions.
  return input && std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end();
}

void CaptureSession::addInput(const std::shared_ptr<CaptureDeviceInput>& input) {
  if (canAddInput(input)) inputs_.push_back(input);
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const {
  // An output whose session is still alive is refused, this session included; once that session is
  // destroyed the weak pointer expires and the output can be added again.
  return output && !output->session();
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureMetadataOutput>& output) {
  if (!canAddOutput(output)) return;
  outputs_.push_back(output);
  output->session_ = weak_from_this();
}

bool CaptureSession::hasOutput(const CaptureMetadataOutput& output) const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [&](const auto& o) { return o.get() == &output; });
}

std::size_t CaptureSession::deliverToRunning(const std::vector<MetadataObject>& objects) {
  std::size_t posted = 0;
  for (const auto& session : runningSessions()) {
    if (session->inputs_.empty()) continue;  // no camera, no picture
    const auto outputs = session->outputs_;
    for (const auto& output : outputs) {
      if (output->deliver(objects)) ++posted;
    }
  }
  return posted;
}

std::size_t CaptureSession::deliverImageFileToRunning(const std::string& path, std::string* error) {
  std::string failure;
  auto objects = CodeImageDecoder::decodeFile(path, &failure);
  // Any decoder message means the file failed; a readable picture without codes returns 0 and
  // leaves `error` untouched.
  if (!failure.empty()) {
    if (error) *error = failure;
    return 0;
  }
  if (objects.empty()) return 0;
  return deliverToRunning(objects);
}

std::vector<std::shared_ptr<CaptureSession>> CaptureSession::runningSessions() {
  std::vector<std::shared_ptr<CaptureSession>> out;
  for (CaptureSession* session : registry()) {
    if (!session->running_) continue;
    // weak_from_this is empty for a session not owned by a shared_ptr or already being destroyed,
    // so such a session is skipped even when marked running.
    if (auto shared = session->weak_from_this().lock()) out.push_back(std::move(shared));
  }
  return out;
}

void CaptureSession::reset() {
  for (CaptureSession* session : registry()) session->running_ = false;
}

}  // namespace sdk
