/*
 * Reads and writes the skin package archive. ReadPackageMembers checks the magic and the member
 * count, then for each member reads the name length, the name and the declared size. It checks
 * these against the caps and the bytes left, and has a fresh Inflater produce exactly that many
 * bytes before passing the member to a callback. TvlSkinConvertor::Unpack sorts the members into
 * OptionsStream or Members. OpenPackageFile loads a file as the reader's owned source before
 * unpacking. WritePackage emits the same layout using zlib's compress2.
 */
#include "skin/vlSkinPack.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/vcl/IniFiles.h"

namespace velour {
namespace {

// Compared with memcmp over exactly four bytes, so no terminating zero is involved.
constexpr char kMagic[4] = {'V', 'S', 'z', 'f'};
// The source is read in blocks of this many bytes, and each inflate call may add at most this many
// output bytes.
constexpr size_t kInputBlock = 65536;
// Smallest member: name length, size and an 8-byte zlib stream.
constexpr int64_t kMinMemberBytes = 16;

// Builds the value little-endian whatever the host byte order: bytes 10 00 00 00 give 16, and FF
// FF FF FF gives -1.
int32_t ReadInt32(vcl::TStream& s) {
  uint8_t b[4];
  s.ReadBuffer(b, 4);
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

// Emits the low byte first, mirroring ReadInt32.
void WriteInt32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Every content failure passes through here, so each one is an EvlCorruptPackage with the same
// prefix.
[[noreturn]] void Corrupt(const std::string& what) { throw EvlCorruptPackage("Corrupt skin archive: " + what); }

class Inflater {
 public:
  // The value-initialised z_stream leaves the allocator fields null, so zlib uses its default
  // allocator; a start failure is reported as a corrupt archive.
  Inflater() {
    if (inflateInit(&z_) != Z_OK) Corrupt("cannot start the decompressor");
  }
  // Copying is deleted so that inflateEnd runs exactly once for each initialised stream.
  ~Inflater() { inflateEnd(&z_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Decompresses one zlib stream starting at the source's position into
  // exactly `size` bytes, then leaves the source on the byte after the
  // stream's trailer.
  std::vector<uint8_t> Run(vcl::TStream& source, int64_t size, const std::string& name) {
    // out grows only as inflate fills it and never past `size`, so a large declared size alone
    // allocates nothing up front.
    std::vector<uint8_t> out;
    std::vector<uint8_t> in(kInputBlock);
    // A one-byte sink used once all declared bytes are out, so any further output can be detected.
    uint8_t spill = 0;
    bool ended = false;
    while (!ended) {
      // Refills only after zlib has used up the previous block, so unconsumed input is never
      // overwritten.
      if (z_.avail_in == 0) {
        const size_t got = source.Read(in.data(), in.size());
        // At the end of the source, fewer than `size` bytes means a short read (EReadError);
        // otherwise all bytes came out but the stream's end marker never arrived.
        if (got == 0) {
          if (static_cast<int64_t>(out.size()) < size) throw vcl::EReadError();
          Corrupt("member \"" + name + "\" has no end of its compressed stream");
        }
        z_.next_in = in.data();
        z_.avail_in = static_cast<uInt>(got);
      }
      const size_t produced = out.size();
      // want = min(size - produced, kInputBlock). For example, size 100000 with 65536 produced
      // gives 34464, and with 100000 produced gives 0, which switches to the spill byte.
      const size_t want = static_cast<size_t>(std::min<int64_t>(size - static_cast<int64_t>(produced), kInputBlock));
      if (want > 0) {
        out.resize(produced + want);
        z_.next_out = out.data() + produced;
        z_.avail_out = static_cast<uInt>(want);
      } else {
        // All declared bytes are out: any further output means the member is
        // longer than it says.
        z_.next_out = &spill;
        z_.avail_out = 1;
      }
      // Saved so a call that neither consumes input nor produces output can be recognised below.
      const uInt in_before = z_.avail_in;
      const uInt out_before = z_.avail_out;
      const int rc = inflate(&z_, Z_NO_FLUSH);
      // Trims out back to what inflate actually wrote: the requested room minus the room it left
      // unused.
      if (want > 0) out.resize(produced + (want - z_.avail_out));
      // In spill mode, avail_out reaching 0 means inflate wrote the spill byte.
      if (want == 0 && z_.avail_out == 0) Corrupt("member \"" + name + "\" is longer than its declared size");
      if (rc == Z_STREAM_END) {
        ended = true;
      } else if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
        Corrupt("member \"" + name + "\": " + (z_.msg ? z_.msg : "broken compressed data"));
      } else if (z_.avail_in == in_before && z_.avail_out == out_before && z_.avail_in != 0) {
        Corrupt("member \"" + name + "\": the decompressor makes no progress");
      }
    }
    // A stream that reaches its end before `size` bytes is treated like a truncated source.
    if (static_cast<int64_t>(out.size()) < size) throw vcl::EReadError();
    // Give back what was read beyond the stream's end.
    source.Seek(-static_cast<int64_t>(z_.avail_in), vcl::SeekOrigin::Current);
    return out;
  }

 private:
  z_stream z_{};
};

}  // namespace

// For example, "a/b.bmp" compares ".BMP" and matches, while "d.x/file" is false because its last
// dot comes before the last separator.
bool HasExtension(const std::string& name, const char* ext) {
  const size_t sep = name.find_last_of("/\\");
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
  return vcl::UpperCase(name.substr(dot)) == ext;
}

void ReadPackageMembers(vcl::TStream& source,
                        const std::function<void(std::string name, std::vector<uint8_t> content)>& visit) {
  // Always starts at the beginning, whatever position the stream had.
  source.SetPosition(0);
  char magic[4] = {};
  // A short or wrong magic raises EvlNotPackage, which callers tell apart from a corrupt archive.
  if (source.Read(magic, 4) != 4 || std::memcmp(magic, kMagic, 4) != 0) throw EvlNotPackage();
  const int32_t count = ReadInt32(source);
  if (count < 0) Corrupt("negative member count " + std::to_string(count));
  // Each member takes at least kMinMemberBytes, so 160 bytes left allows at most 10 members. This
  // check runs before any member is read.
  if (count > source.Remaining() / kMinMemberBytes) {
    Corrupt("member count " + std::to_string(count) + " is more than the archive can hold");
  }
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t length = ReadInt32(source);
    // The name length is checked against the cap and the bytes left before the string is
    // allocated.
    if (length < 0 || length > kMaxMemberNameLength || length > source.Remaining()) {
      Corrupt("member " + std::to_string(i) + " has a name length of " + std::to_string(length));
    }
    std::string name(static_cast<size_t>(length), '\0');
    source.ReadBuffer(name.data(), name.size());
    const int32_t size = ReadInt32(source);
    if (size < 0 || size > kMaxMemberSize) {
      Corrupt("member \"" + name + "\" declares " + std::to_string(size) + " bytes");
    }
    // The running total is int64_t, so adding sizes of up to kMaxMemberSize cannot overflow before
    // the limit check.
    total += size;
    if (total > kMaxArchiveUnpackedSize) Corrupt("the members declare more than the archive limit");
    // A fresh Inflater for each member, since each member is its own independent zlib stream.
    Inflater inflater;
    std::vector<uint8_t> content = inflater.Run(source, size, name);
    visit(std::move(name), std::move(content));
  }
}

// A missing source raises at once, without calling Clear.
void TvlSkinConvertor::Unpack() {
  if (!source_) throw EvlNotPackage();
  try {
    // Counts every member, OPTIONS.DAT included, so LastIndex is the index of the last member
    // read; it stays -1 for an empty archive.
    int32_t index = -1;
    ReadPackageMembers(*source_, [&](std::string name, std::vector<uint8_t> content) {
      ++index;
      LastIndex = index;
      auto stream = std::make_unique<vcl::TMemoryStream>(std::move(content));
      // Compared upper-cased, so the options name matches in any letter case; a later match
      // replaces an earlier OptionsStream.
      if (vcl::UpperCase(name) == "OPTIONS.DAT") {
        OptionsStream = std::move(stream);
        return;
      }
      TvlImageItem item;
      item.BitmapFlag = HasExtension(name, ".BMP");
      item.MemberName = std::move(name);
      item.Content = std::move(stream);
      Members.push_back(std::move(item));
    });
  } catch (const EvlNotPackage&) {
    Clear();
    throw;
  }
}

// Also runs from the destructor; it leaves the reader as it was after construction.
void TvlSkinConvertor::Clear() {
  while (!Members.empty()) Members.pop_back();
  OptionsStream.reset();
  ReleaseSource();
  LastIndex = -1;
}

// Move-assigning frees any source owned before, and source_ then points at the new one.
void TvlSkinConvertor::SetSource(std::unique_ptr<vcl::TStream> source) {
  owned_source_ = std::move(source);
  source_ = owned_source_.get();
}

// Dropping the owned stream first means a borrowed source never sits beside an owned one.
void TvlSkinConvertor::BorrowSource(vcl::TStream* source) {
  owned_source_.reset();
  source_ = source;
}

void TvlSkinConvertor::ReleaseSource() {
  owned_source_.reset();
  source_ = nullptr;
}

void OpenPackageFile(const std::string& file_name, std::unique_ptr<TvlSkinConvertor>& reader, bool release) {
  struct stat st {};
  // When stat fails, the reader is left exactly as it was.
  if (stat(file_name.c_str(), &st) != 0) return;
  try {
    // Checked before loading, so an oversized file or a non-regular file is never read into
    // memory.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxPackageFileSize) {
      throw EvlCorruptPackage("Not a skin package file: \"" + file_name + "\"");
    }
    if (reader) {
      reader->Clear();
    } else {
      reader = std::make_unique<TvlSkinConvertor>();
    }
    auto bytes = std::make_unique<vcl::TMemoryStream>();
    bytes->LoadFromFile(file_name);
    reader->SetSource(std::move(bytes));
    reader->Unpack();
    if (release) reader->ReleaseSource();
  } catch (...) {
    // On any failure, an already existing reader is destroyed as well, not only a newly created
    // one.
    reader.reset();
    throw;
  }
}

std::vector<uint8_t> WritePackage(std::span<const TvlPackMember> members) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  WriteInt32(out, static_cast<int32_t>(members.size()));
  for (const TvlPackMember& m : members) {
    WriteInt32(out, static_cast<int32_t>(m.Name.size()));
    out.insert(out.end(), m.Name.begin(), m.Name.end());
    WriteInt32(out, static_cast<int32_t>(m.Content.size()));
    // compressBound gives the worst-case room; compress2 then lowers packed_size to the real
    // length, and only that prefix is appended.
    uLongf packed_size = compressBound(static_cast<uLong>(m.Content.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, m.Content.data(), static_cast<uLong>(m.Content.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
      throw vcl::EWriteError("Cannot compress member \"" + m.Name + "\"");
    }
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packed_size));
  }
  return out;
}

}  // namespace velour
