// Pictures opened with the game (dropped on the window or named with --open) that carry a look. The check
// reads one and says, in the player's words, what became of it. A good look waits (AppEvents' held file)
// until a contest of its style opens; a screen without a contest shows the player at once that it is waiting
// (LookNotice), instead of keeping silent until some contest opens.
#pragma once

#include <optional>
#include <string>

#include "contest/Look.h"
#include "platform/engine/GameObject.h"

namespace sd {

class GameObject;
class Text;

// Pictures of looks are read whole; anything larger is not one of ours.
inline constexpr size_t kMaxPictureBytes = 32u * 1024u * 1024u;

struct LookFileCheck {
  std::optional<LookText> text;  // set when the picture holds a readable look
  std::string message;           // for the player when it does not
};
// Reads the picture and its look text; failures are logged with the file's path.
LookFileCheck CheckLookFile(const std::string& path);

// "This look is from the Saree style": the style's name as mode selection shows it, else as the look names it.
std::string LookStyleName(const std::string& controller);

// Sets a good look aside for the contest of its style (the latest one opened waits), logged.
void HoldLookFor(const std::string& path, const std::string& controller);

// On the screens without a contest: takes a picture opened there, checks it, holds a good look for its
// style and says so (or why the picture is refused) in a message that fades after `messageSeconds`.
class LookNotice : public Component {
 public:
  GameObject* messagePanel = nullptr;
  Text* messageText = nullptr;
  float messageSeconds = 3.5f;
  std::string lastMessage;

  void Start() override;
  void Update() override;
  // Shows a line for messageSeconds (the screen's other notes use it too: a link that did not open).
  void Say(const std::string& text);

 private:
  int64_t messageUntil_ = 0;
};

}  // namespace sd
