// Everything the contest reaches outside its own folder, in one place: the sound holder, the ad manager,
// the shell's start-up steps and the few UI operations the machinery needs. Every call is safe when the
// service or the element is missing (an unset slot or reference is skipped silently).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"

namespace sd {

class Button;
class CoinsAdder;
class GameObject;
class Image;
class Text;

namespace contest {

// ---- sounds of the audio holder ----
enum class Sfx { CategorySelect, Btn, ItemSelect, Appear, Collect, Popin, PopOut, Purchase, Celebrate, Lose };
void Play(Sfx sfx);
bool AudioHolderExists();
// The two cycling lists; false when the holder is missing or the entry is unset.
size_t ParticalMoveCount();
void PlayParticalMove(size_t index);
size_t CheerCount();
void PlayCheer(size_t index);

// ---- the ad manager ----
bool AdsExist();
bool IsRewardedAvailable();
void ShowRewardedVideos();
bool IsInterstitialAvailable();
void ShowInterstitialAds();
void ShowBanner();
void HideBanner();
// Subscribes / unsubscribes `owner` to the rewarded-video completion event (no-op without an ad manager).
void SubscribeReward(const void* owner, std::function<void()> fn);
void UnsubscribeReward(const void* owner);

// ---- shell ----
void SendSceneEvent();
void RunLoadGuard();
void SaveProgress();
// Fired after every save the contest makes (the unlock flows save more than once; tests watch them).
Event<>& Saved();
// Makes a coin reward the player's now (saved at once); AddCoinsTo then hands it to the scene's coin counter,
// which counts it onto the label.
void AwardCoins(CoinsAdder* adder, int coins);
void AddCoinsTo(CoinsAdder* adder, int coins);

// ---- UI ----
void Show(GameObject* obj, bool on);
// The character's stage (her parent) is seen through a perspective camera at `distance`, so the depth of
// her views brings her closer or further; nothing changes where the stage has a camera already.
void SeeStageThroughCamera(GameObject* character, float distance);
GameObject* ObjectOf(Image* img);
GameObject* ObjectOf(Text* text);
void ShowImage(Image* img, bool on);
Image* ImageOn(GameObject* obj);
Text* TextOn(GameObject* obj);
void SetPicture(Image* img, const Sprite& picture);
Sprite PictureOf(const Image* img);
void SetFill(Image* img, float fill);  // clamped to 0..1
float FillOf(const Image* img);
void SetLabel(Text* text, const std::string& value);
std::string LabelOf(const Text* text);
void SetInteractable(Button* button, bool on);
bool Interactable(const Button* button);
// Adds a click handler owned by `owner` (registered in code, beside the scene's bindings).
void OnClick(Button* button, const void* owner, std::function<void()> fn);
// Starts the particle effect on `obj` (or its first child carrying one), if any.
void PlayParticles(GameObject* obj);
// A copy of `original` (its tree and components) as the last child of `parent`, placed where the original
// sits relative to its own parent.
GameObject* Instantiate(GameObject* original, GameObject* parent);
void LoadScene(const std::string& name);
// Slides the anchored position of `obj` to `to` over `seconds` of game time, linearly.
void SlideAnchored(GameObject* obj, Vec2 to, float seconds);
// A uniform position 0 .. count-1 from the game's one random source (0 when count is 0).
int RandomPosition(int count);

// ---- photos ----
// Asks that this frame be drawn, so that the end of the frame finds it to read back.
void RequestFrameDraw();
// The last drawn frame, whole screen, RGBA. False (and a log line) when nothing can be read.
bool ReadScreen(RgbaImage& out);
// A picture made at run time, shown by id in images; removed again when done with.
void SetRuntimePicture(const std::string& id, const RgbaImage& image);
void RemoveRuntimePicture(const std::string& id);
// The local time formatted ("yyyy-MM-dd_HH-mm-ss").
std::string LocalTime(std::string_view pattern);
// The PNG text keyword under which saved and shared pictures carry the look worn.
inline constexpr const char* kLookKeyword = "StyleDuel look";
// Saves an RGBA picture, carrying `lookText`, into the gallery's album; false with the reason when it could
// not be saved. `download`, when given, tells whether it went to the browser's downloads instead of an album.
bool SaveToGallery(const RgbaImage& image, const std::string& album, const std::string& fileName,
                   const std::string& lookText, std::string& error, bool* download = nullptr);
// Writes `image` as an RGB PNG (no alpha) carrying `lookText` into the cache folder, replacing any earlier
// file; the full path on success.
bool WriteCachePicture(const RgbaImage& image, const std::string& fileName, const std::string& lookText,
                       std::filesystem::path& path, std::string& error);
// Hands one file to the share sheet.
bool ShareFile(const std::filesystem::path& file);

}  // namespace contest
}  // namespace sd
