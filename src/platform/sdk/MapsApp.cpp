#include "platform/sdk/MapsApp.h"

#include "platform/foundation/ProcessState.h"

namespace sdk {

namespace {

std::vector<MapsApp::Opening>& recorded() {
  static std::vector<MapsApp::Opening> openings;
  return openings;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &MapsApp::reset);

}  // namespace

bool MapsApp::openMapsWithItems(const std::vector<MapItem>& items,
                                const MapsLaunchOptions& options) {
  recorded().push_back({items, options});
  return true;
}

const std::vector<MapsApp::Opening>& MapsApp::openings() {
  return recorded();
}

void MapsApp::reset() {
  recorded().clear();
}

}  // namespace sdk
