/*
 * Reads looks out of PNG pictures and tells the player what became of them. LookNotice polls
 * AppEvents in Update, passes an opened picture to CheckLookFile, and either hands the path back
 * to be held for a contest or shows the refusal. Only the path is held, not the parsed look. The
 * message panel runs on a deadline that Say sets and Update watches.
 */
#include "contest/LookFile.h"

#include <span>

#include "contest/ContestServices.h"
#include "contest/ModeTable.h"
#include "platform/data/Registry.h"
#include "platform/engine/AppEvents.h"
#include "platform/engine/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/PngText.h"
#include "platform/ui/Text.h"

namespace sd {

// The result has either `text` or `message` set, never both. The log gets the exact reason with
// the path, the player a short translated line.
LookFileCheck CheckLookFile(const std::string& path) {
  LookFileCheck out;
  std::string error;
  auto bytes = Files::ReadWhole(path, &error, kMaxPictureBytes);
  if (!bytes) {
    Log::Warning("look from " + path + " refused: " + error);
    out.message = Language::Tr("This picture cannot be read");
    return out;
  }
  // A view of the bytes without a copy; `bytes` has to stay alive while the chunk is searched.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  const PngText::ReadResult chunk = PngText::Find(std::span(data, bytes->size()), contest::kLookKeyword, kMaxLookText);
  if (chunk.status != PngText::Status::Found) {
    Log::Warning("look from " + path + " refused: " + chunk.error);
    // These two statuses mean the picture never carried a look; the other failures mean it carries
    // one that cannot be used.
    out.message = chunk.status == PngText::Status::Missing || chunk.status == PngText::Status::NotPng
                      ? Language::Tr("This picture holds no Style Duel look")
                      : Language::Tr("The look in this picture is damaged");
    return out;
  }
  out.text = ParseLookText(chunk.text, error);
  if (!out.text) {
    Log::Warning("look from " + path + " refused: " + error);
    out.message = Language::Tr("The look in this picture is damaged");
  } else if (!FindModeTable(out.text->mode)) {
    // Not a style of this game: nothing to hold it for, and no style to name.
    Log::Warning("look from " + path + " refused: it names the style '" + out.text->mode +
                 "', which this game does not have");
    // Callers take a set text as success, so it must be cleared here, after the log line above has
    // used its mode.
    out.text.reset();
    out.message = Language::Tr("This picture holds no Style Duel look");
  }
  return out;
}

std::string LookStyleName(const std::string& controller) {
  const ModeTable* table = FindModeTable(controller);
  return table && table->style ? Language::Tr(table->style) : controller;
}

void HoldLookFor(const std::string& path, const std::string& controller) {
  // One picture waits at a time: holding a new one returns the path it replaced, which is only
  // logged.
  if (auto replaced = AppEvents::HoldOpenFile(path, controller))
    Log::Info("look from " + replaced->string() + " no longer waits: a later picture took its place");
  Log::Info("look from " + path + " waits for a " + controller + " contest");
}

void LookNotice::Start() { contest::Show(messagePanel, false); }

void LookNotice::Update() {
  // At most one picture is taken per update.
  if (auto file = AppEvents::TakeOpenFile()) {
    const std::string path = file->string();
    LookFileCheck check = CheckLookFile(path);
    if (check.text) {
      const std::string style = LookStyleName(check.text->mode);
      HoldLookFor(path, check.text->mode);
      Say(Language::Format("This look is from the {0} style: start a {0} contest to wear it", {style}));
    } else {
      Say(check.message);
    }
  }
  // Zero means no message is timed. Say and this test must read the same clock.
  if (messageUntil_ != 0 && Engine::Get().clock().realTicks() >= messageUntil_) {
    contest::Show(messagePanel, false);
    messageUntil_ = 0;
  }
}

// Calling this while a message is up replaces the text and restarts the full time. `lastMessage`
// keeps the text after the panel is hidden.
void LookNotice::Say(const std::string& text) {
  lastMessage = text;
  contest::SetLabel(messageText, text);
  contest::Show(messagePanel, true);
  messageUntil_ = Engine::Get().clock().realTicks() + SecondsToTicks(messageSeconds);
}

// `messageUntil_` is left out, being a running deadline and not scene data.
SD_REGISTER(LookNotice) {
  t.Field("messagePanel", &LookNotice::messagePanel)
      .Field("messageText", &LookNotice::messageText)
      .Field("messageSeconds", &LookNotice::messageSeconds)
      .Field("lastMessage", &LookNotice::lastMessage);
}

}  // namespace sd
