// Colours of the worn items: the swatches each recolourable category offers (chosen for the category as a
// stylist would), the recolouring of a worn layer on the processor from its picture and the recolour map
// artgen draws beside it (`recolour/<picture id>`: alpha = how much of a pixel is the item's colour, grey =
// how light it is against it, 150 being the colour itself), and the row of swatches on the dressing screen.
//
// A colour is part of what is worn (WornChoice::colour: 0 as designed, i for swatch i), so undo, surprise me,
// the lookbook, the score card and the look text carry it. It changes no score: a card scores as itself.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/Look.h"
#include "contest/ModeTable.h"
#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace sd {

class ContestController;
class Files;
class Image;

struct Swatch {
  const char* name;
  uint8_t r, g, b;
};

// The swatches of a category of a mode, swatch i at [i - 1]; empty where the category is worn as designed only.
std::span<const Swatch> SwatchesOf(const ModeTable& table, int category);
// The name of a worn colour ("Ruby"), or "" for 0 or a colour the category does not offer.
std::string ColourName(const ModeTable& table, int category, int32_t colour);

// Recolours `picture` in place (straight RGBA, `map` the same size): each pixel moves towards the target by
// the map's alpha, taking the target's colour at the map's lightness.
void RecolourPixels(RgbaImage& picture, const RgbaImage& map, Swatch target);
// The picture `pictureId` on its whole canvas, recoloured by its map; nullopt with the reason when the
// picture or its map cannot be read.
std::optional<RgbaImage> RecolouredPicture(const std::string& pictureId, Swatch target, std::string& error);

// Shows the worn `image` of `category` as `designed` in colour `colour` (0: the picture as it is). The
// recoloured layer is a runtime picture of its own, one a category, let go when the colour goes. False
// (the picture shown as designed, logged) when the recolour cannot be made.
bool ShowInColour(Image* image, const Sprite& designed, const ModeTable& table, int category, int32_t colour);
// Lets go of every recoloured layer (a contest that ends).
void ForgetColours();

// The colour each card was last given, per style, in "Colours.json" beside the save file (never in it), under
// the side files' rules (SideFiles.h): a card tapped in the wardrobe goes on in it again.
class ColourMemory {
 public:
  static constexpr const char* kFile = "Colours.json";
  // Held on load and on save alike.
  static constexpr size_t kMaxFileBytes = 256u * 1024u;
  static constexpr size_t kMaxStyles = 16;

  // A missing file is an empty memory; a damaged one is set aside; entries no registered style offers are
  // dropped (the file is then written again without them).
  void Load(const Files& files);
  bool Save(const Files& files, std::string* error = nullptr) const;
  int32_t Colour(std::string_view mode, std::string_view category, int position) const;
  // Colour 0 (as designed) forgets the card's.
  void Set(std::string_view mode, std::string_view category, int position, int32_t colour);

  std::string ToText() const;
  bool Parse(std::string_view text, std::string& error, std::vector<std::string>& dropped);

 private:
  std::map<std::string, std::map<std::string, std::map<int, int32_t>, std::less<>>, std::less<>> styles_;
};
// The game's memory of colours, read from the data folder when first asked (a fresh game reads it anew).
int32_t RememberedColour(const ModeTable& table, int category, int position);
void RememberColour(const ModeTable& table, int category, int position, int32_t colour);

// The row of swatches beside the character: shown while what is worn in the chosen category offers colours.
class ColourSwatches : public Component {
 public:
  // Eight buttons; each one's first child is its picture (the card's icon for the design, else the colour),
  // its second the mark of the colour worn.
  GameObject* row = nullptr;

  // ---- state (the runner reads it by field path) ----
  int32_t category = -1;              // the category the row shows, or -1 while hidden
  int32_t colour = 0;                 // the colour worn in it
  std::vector<std::string> swatches;  // the row's colours by name, the design first

  void Pick(int32_t colour);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Draw(int c);
  ContestController* contest_ = nullptr;
  bool judged_ = false;
  int shownCategory_ = -2;
  WornChoice shownWorn_{};
};

}  // namespace sd
