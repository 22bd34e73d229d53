#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

std::string toString(TableViewCellAccessoryType type);
std::string toString(TableViewCellSelectionStyle style);

// One row of a table. Its parts live in the content view: the text label, the detail label and
// the image view are made on first use; screens add their own views to contentView(). A table
// hands a cell that left the screen to the next row that asks for one under the same reuse
// identifier with everything the earlier row put in it: only selection and highlight are reset.
class TableViewCell : public View {
 public:
  // kDefaultHeight high and as wide as the screen, as the phone makes cells.
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});
  std::string kind() const override { return "TableViewCell"; }

  static constexpr double kDefaultHeight = 44;
  // The room a disclosure indicator or check mark takes at the right edge.
  static constexpr double kAccessoryWidth = 33;

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Interface files name the identifier of the cells they describe.
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

  std::shared_ptr<View> contentView();
  std::shared_ptr<Label> textLabel();
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // The table calls this when it hands the cell out again from its reuse pool.
  virtual void prepareForReuse();

  // A new cell of class C (a TableViewCell and an InterfaceOwner) laid out by the interface file
  // `name`, its outlets and actions bound to the cell itself; null when the file is missing.
  template <class C>
  static std::shared_ptr<C> fromInterfaceFile(const std::string& name) {
    auto cell = std::make_shared<C>();
    if (!InterfaceLoader::loadInto(cell, name, cell.get())) return nullptr;
    return cell;
  }

  // A cell of class C for the reuse identifier, laid out by the interface file `name`; a bare C
  // when the file is missing (the loader has said so in the log), so a table always gets a row.
  template <class C>
  static std::shared_ptr<C> loadCell(const std::string& name, const std::string& reuseIdentifier) {
    auto cell = fromInterfaceFile<C>(name);
    if (!cell) cell = std::make_shared<C>();
    cell->setReuseIdentifier(reuseIdentifier);
    return cell;
  }

  // The cell that holds `view` (a control in a row finds its row with TableView::indexPathForCell).
  static std::shared_ptr<TableViewCell> cellContaining(const View& view);

  // View
  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) override;
  std::string describeProperties() const override;

 private:
  // The content view joins the cell's subviews as soon as the cell is owned by a shared pointer
  // (subclass constructors may already fill it).
  void attachContentView();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace ui
