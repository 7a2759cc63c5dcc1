#include "tools/skingen/Sizing.h"

#include <algorithm>
#include <stdexcept>

#include "skin/vlSkinPack.h"
#include "tools/skingen/Noise.h"

namespace skingen {

namespace {

// Comment lines of `length` bytes in all: the first `randomLetters` filler
// characters are random letters (they compress poorly), the rest a repeated
// phrase (it compresses to almost nothing).
std::string CommentFiller(size_t length, size_t randomLetters, uint64_t seed) {
  static const std::string phrase = " reserved for notes by skin authors.";
  Random random(seed);
  std::string out;
  size_t filler = 0, phrasePos = 0;
  while (out.size() < length) {
    const size_t left = length - out.size();
    size_t lineLength = std::min<size_t>(left, 72);
    // Never leave less than a minimal comment line (";" CR LF) at the end.
    if (left != lineLength && left - lineLength < 3) lineLength = left - 3;
    std::string line = ";";
    while (line.size() + 2 < lineLength) {
      line += filler++ < randomLetters ? static_cast<char>('a' + random.Next() % 26) : phrase[phrasePos++ % phrase.size()];
    }
    out += line + "\r\n";
  }
  return out;
}

size_t PackedSize(const std::string& name, const std::string& content) {
  const velour::TvlPackMember member{name, {content.begin(), content.end()}};
  // An archive of one member: magic, count, name length, name, size, stream.
  return velour::WritePackage({&member, 1}).size() - 16 - name.size();
}

// A JPEG with comment segments (FF FE) of `bytes` random bytes in all, right
// after its start marker; decoders skip them unread.
std::vector<uint8_t> WithComments(const std::vector<uint8_t>& jpeg, size_t bytes) {
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  Random random(0xC0FFEE);
  while (bytes > 0) {
    const size_t chunk = std::min<size_t>(bytes, 65533);
    out.insert(out.end(), {0xFF, 0xFE, static_cast<uint8_t>((chunk + 2) >> 8), static_cast<uint8_t>((chunk + 2) & 0xFF)});
    for (size_t i = 0; i < chunk; ++i) out.push_back(static_cast<uint8_t>(random.Next()));
    bytes -= chunk;
  }
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

}  // namespace

std::vector<uint8_t> Packed(const Skin& skin) {
  std::vector<velour::TvlPackMember> members;
  for (const Member& m : skin.members) members.push_back({m.name, m.bytes});
  return velour::WritePackage(members);
}

void PadOptions(Skin& skin, size_t size, size_t packedSize) {
  Member& options = skin.members.front();
  const std::string text(options.bytes.begin(), options.bytes.end());
  if (text.size() + 3 > size) throw std::logic_error("options text longer than its padded size");
  const size_t filler = size - text.size();
  // The packed size grows with the share of random letters, but not
  // smoothly: deflate's block choices make it jump by a few bytes. So for a
  // few letter sequences find the region by bisection and walk it.
  for (uint64_t seed = 1; seed <= 64; ++seed) {
    const auto packed = [&](size_t letters) {
      return PackedSize(options.name, text + CommentFiller(filler, letters, seed));
    };
    size_t low = 0, high = filler;
    while (low < high) {
      const size_t mid = (low + high) / 2;
      if (packed(mid) < packedSize)
        low = mid + 1;
      else
        high = mid;
    }
    for (size_t letters = low >= 40 ? low - 40 : 0; letters < low + 40 && letters <= filler; ++letters) {
      if (packed(letters) == packedSize) {
        const std::string padded = text + CommentFiller(filler, letters, seed);
        options.bytes.assign(padded.begin(), padded.end());
        return;
      }
    }
  }
  throw std::logic_error(skin.name + ": no filler packs to the wanted size");
}

void PadArchive(Skin& skin, const std::string& jpegMember, size_t archiveSize) {
  const auto member = std::find_if(skin.members.begin(), skin.members.end(), [&](const Member& m) { return m.name == jpegMember; });
  if (member == skin.members.end()) throw std::logic_error(skin.name + ": no member " + jpegMember);
  const std::vector<uint8_t> jpeg = member->bytes;
  // Random bytes pack to about their own size, so the padding converges in a
  // few rounds; near the end single steps settle it.
  int64_t padding = 0;
  for (int round = 0; round < 64; ++round) {
    member->bytes = WithComments(jpeg, static_cast<size_t>(padding));
    const int64_t miss = static_cast<int64_t>(archiveSize) - static_cast<int64_t>(Packed(skin).size());
    if (miss == 0) return;
    padding += round < 48 ? miss : (miss > 0 ? 1 : -1);
    if (padding < 0) throw std::logic_error(skin.name + ": archive already larger than " + std::to_string(archiveSize));
  }
  throw std::logic_error(skin.name + ": archive size not reached");
}

}  // namespace skingen
