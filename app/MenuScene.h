#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Storyboard;
}

namespace movira {

// Our menu below the map screen, which its navigation bar's button "menu" opens.
inline constexpr const char* kMenuScene = "MenuViewController";
// The map screen's segue to the menu.
inline constexpr const char* kMenuSegue = "menu";

// One entry of the menu: the identifier a person types (also the entry's segue), the title
// shown, and the scene the entry leads to.
struct MenuEntry {
  const char* identifier;
  const char* title;
  const char* destinationScene;
};

// Every entry, top to bottom. A new screen reachable from the menu is one row here.
const std::vector<MenuEntry>& menuEntries();

// One button per entry; tapping one pushes its screen.
class MenuViewController : public platform::ViewController {
 public:
  std::vector<std::shared_ptr<platform::Button>> entryButtons;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void doRight();

 private:
  void open(platform::Control& entry);
};

// The menu's scene with a push segue per entry.
void registerMenuScene(platform::Storyboard& storyboard);

}  // namespace movira
