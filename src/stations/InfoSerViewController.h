#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// "资讯服务": the news page; it asks for the news and shows nothing of it yet.
class InfoSerViewController : public BaseViewController {
 public:
  InfoSerViewController();
};

}  // namespace velmorta
