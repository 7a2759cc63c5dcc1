// Scaling kernels: box-coverage (HALFTONE) as two separable passes with
// precomputed weights, and nearest pixel.
#include <algorithm>
#include <array>

#include "platform/gfx/BlitCore.h"

namespace gfx::detail {
namespace {

// Scales a source bitmap into a new RGBQuad buffer, either by box coverage or by nearest pixel.
// BoxTaps and NearestMap turn an AxisMap into per-destination source picks along one axis,
// honouring mirror and the source's valid range. HalftoneQuads and NearestQuads then apply one set
// of picks for columns and one for rows. Box weights are 14-bit fixed point that sum to kWeightOne
// per destination pixel. The horizontal pass keeps each channel as value × 256 in 16 bits, and the
// vertical pass divides that back down to 8 bits; every source row between the first and last one
// the row taps reach is filtered horizontally once before any vertical mixing.
constexpr uint32_t kWeightBits = 14;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
// The horizontal pass keeps 8 fraction bits: value × 256.
constexpr uint32_t kHorizontalShift = kWeightBits - 8;
// Removes both the 14 weight bits and the 8 fraction bits; the largest sum, 65280 × 16384 ≈
// 1.07e9, fits in uint32 because the row weights sum to kWeightOne.
constexpr uint32_t kVerticalShift = kWeightBits + 8;

// A mirrored axis reads destination index i as its reflection; with dst_count 5, index 0 samples
// like index 4.
int32_t Mirrored(const AxisMap& axis, int32_t i) { return axis.mirror ? axis.dst_count - 1 - i : i; }

// Horizontal pass over one source row: Bpp bytes per source pixel (the row
// pointer addresses source column `base`), C channels kept.
template <int Bpp, int C>
void HorizontalRow(const uint8_t* row, int32_t base, const Taps& columns, uint16_t* out) {
  const size_t width = columns.start.size();
  for (size_t i = 0; i < width; ++i) {
    // start[i] is an absolute source column, and subtracting base makes it an offset from the row
    // pointer, so the caller must point row at column base.
    const uint8_t* p = row + static_cast<ptrdiff_t>(columns.start[i] - base) * Bpp;
    // The weights of output i lie between offset[i] and offset[i + 1], and tap t applies to source
    // column start[i] + t.
    const uint16_t* w = columns.weight.data() + columns.offset[i];
    const int32_t n = columns.Count(i);
    std::array<uint32_t, C> acc{};
    if (n == 2) {  // the common case of shrinking by up to two and of enlarging
      for (int c = 0; c < C; ++c) acc[static_cast<size_t>(c)] = uint32_t{p[c]} * w[0] + uint32_t{p[Bpp + c]} * w[1];
    } else {
      // Handles any other count, including one tap; with zero taps the channel stays 0.
      for (int32_t t = 0; t < n; ++t, p += Bpp) {
        for (int c = 0; c < C; ++c) acc[static_cast<size_t>(c)] += uint32_t{p[c]} * w[t];
      }
    }
    for (int c = 0; c < C; ++c) {
      // Drops the 6 surplus bits with rounding: a byte of 255 under a full weight sum gives
      // 4177920, which becomes 65280 = 255 × 256.
      out[i * C + static_cast<size_t>(c)] =
          static_cast<uint16_t>((acc[static_cast<size_t>(c)] + (1u << (kHorizontalShift - 1))) >> kHorizontalShift);
    }
  }
}

// Both passes with C channels; `horizontal(source_row, out)` fills one
// intermediate row.
template <int C, class Horizontal>
std::vector<RGBQuad> Separable(const Taps& columns, const Taps& rows, Horizontal&& horizontal) {
  const size_t width = columns.start.size();
  const size_t height = rows.start.size();
  std::vector<RGBQuad> result(width * height);
  if (width == 0 || height == 0) return result;
  // Finds the span of source rows any row tap touches, so each is filtered horizontally once and
  // shared by every output row that needs it.
  int32_t first_row = rows.start[0], last_row = first_row;
  for (size_t r = 0; r < height; ++r) {
    first_row = std::min(first_row, rows.start[r]);
    last_row = std::max(last_row, rows.start[r] + rows.Count(r) - 1);
  }
  const size_t stride = width * C;
  // Holds one intermediate row of width × C 16-bit values for each spanned source row.
  std::vector<uint16_t> intermediate(stride * static_cast<size_t>(last_row - first_row + 1));
  for (int32_t sr = first_row; sr <= last_row; ++sr) {
    horizontal(sr, intermediate.data() + stride * static_cast<size_t>(sr - first_row));
  }
  // One 32-bit accumulator per channel of an output row, cleared before each row.
  std::vector<uint32_t> acc(stride);
  constexpr uint32_t kHalf = 1u << (kVerticalShift - 1);
  for (size_t r = 0; r < height; ++r) {
    const uint16_t* w = rows.weight.data() + rows.offset[r];
    RGBQuad* out = result.data() + r * width;
    if (rows.Count(r) == 1) {
      // One source row with the whole weight: only the rounding is left.
      const uint16_t* line = intermediate.data() + stride * static_cast<size_t>(rows.start[r] - first_row);
      for (size_t i = 0; i < width; ++i) {
        const uint16_t* v = line + i * C;
        // (v + 128) >> 8 equals (v × 16384 + 2^21) >> 22, which is the general path's result with
        // a single full weight, so this shortcut does not change pixels.
        out[i].Blue = static_cast<uint8_t>((v[0] + 128u) >> 8);
        out[i].Green = static_cast<uint8_t>((v[1] + 128u) >> 8);
        out[i].Red = static_cast<uint8_t>((v[2] + 128u) >> 8);
        if constexpr (C == 4) {
          out[i].Reserved = static_cast<uint8_t>((v[3] + 128u) >> 8);
        } else {
          // A three-channel source has no alpha, so the result is opaque.
          out[i].Reserved = 255;
        }
      }
      continue;
    }
    std::fill(acc.begin(), acc.end(), 0u);
    // Row tap t reads intermediate row start[r] + t; a row with zero taps leaves acc at 0.
    for (int32_t t = 0; t < rows.Count(r); ++t) {
      const uint16_t* line = intermediate.data() + stride * static_cast<size_t>(rows.start[r] + t - first_row);
      const uint32_t weight = w[t];
      for (size_t k = 0; k < stride; ++k) acc[k] += line[k] * weight;
    }
    for (size_t i = 0; i < width; ++i) {
      const uint32_t* a = acc.data() + i * C;
      out[i].Blue = static_cast<uint8_t>((a[0] + kHalf) >> kVerticalShift);
      out[i].Green = static_cast<uint8_t>((a[1] + kHalf) >> kVerticalShift);
      out[i].Red = static_cast<uint8_t>((a[2] + kHalf) >> kVerticalShift);
      if constexpr (C == 4) {
        out[i].Reserved = static_cast<uint8_t>((a[3] + kHalf) >> kVerticalShift);
      } else {
        out[i].Reserved = 255;
      }
    }
  }
  return result;
}

// The source columns the taps reach.
std::pair<int32_t, int32_t> ColumnRange(const Taps& columns) {
  // Needs at least one entry; HalftoneQuads returns early on empty taps.
  int32_t first = columns.start[0], last = first;
  for (size_t i = 0; i < columns.start.size(); ++i) {
    first = std::min(first, columns.start[i]);
    last = std::max(last, columns.start[i] + columns.Count(i) - 1);
  }
  return {first, last};
}

std::pair<int32_t, int32_t> ColumnRange(const std::vector<int32_t>& columns) {
  // Dereferences the min and max iterators, so columns must not be empty; NearestQuads checks
  // width first.
  const auto [lo, hi] = std::minmax_element(columns.begin(), columns.end());
  return {*lo, *hi};
}

}  // namespace

// Destination pixel k spans source [k × sn/dn, (k + 1) × sn/dn), and each source pixel is weighted
// by its overlap with that span; shrinking 3 to 2 gives pixel 0 overlaps of 2 and 1 out of 3, and
// weights of 10923 and 5461.
Taps BoxTaps(const AxisMap& axis, int32_t first, int32_t count) {
  Taps taps;
  taps.start.reserve(static_cast<size_t>(count));
  // offset holds one entry more than start, so the weights of entry i end where those of entry i +
  // 1 begin.
  taps.offset.reserve(static_cast<size_t>(count) + 1);
  taps.offset.push_back(0);
  const int64_t sn = axis.src_count, dn = axis.dst_count;
  std::vector<int64_t> overlaps;
  for (int32_t i = first; i < first + count; ++i) {
    // Source interval of destination pixel k in units of 1/dn source pixel.
    const int64_t k = Mirrored(axis, i);
    const int64_t lo = k * sn, hi = (k + 1) * sn;
    // Only source pixels that exist are visited, however far the span reaches.
    const int64_t j_first = std::max(lo / dn, -int64_t{axis.src_start});
    // Clamping keeps absolute = src_start + j within [0, src_limit); j_last rounds hi/dn up and
    // steps back, which gives the last source pixel the span reaches.
    const int64_t j_last = std::min((hi + dn - 1) / dn - 1, int64_t{axis.src_limit} - 1 - axis.src_start);
    overlaps.clear();
    int64_t total = 0;
    int32_t start = -1;
    for (int64_t j = j_first; j <= j_last; ++j) {
      const int64_t absolute = axis.src_start + j;
      const int64_t overlap = std::min((j + 1) * dn, hi) - std::max(j * dn, lo);
      // A pixel with no positive overlap gets no tap, so start is the first pixel that really
      // overlaps.
      if (overlap <= 0) continue;
      if (start < 0) start = static_cast<int32_t>(absolute);
      overlaps.push_back(overlap);
      total += overlap;
    }
    // With no overlap at all, start stays -1 and is stored as 0 with no weights.
    taps.start.push_back(std::max(start, 0));
    if (total > 0) {
      // Rounded weights; what rounding lost or added goes to the largest.
      uint32_t sum = 0;
      size_t largest = 0;
      const size_t base = taps.weight.size();
      for (size_t t = 0; t < overlaps.size(); ++t) {
        // Rounds overlap × 16384 / total to the nearest integer.
        const auto w = static_cast<uint32_t>((overlaps[t] * kWeightOne + total / 2) / total);
        taps.weight.push_back(static_cast<uint16_t>(w));
        sum += w;
        if (overlaps[t] > overlaps[largest]) largest = t;
      }
      // Forces the sum to exactly kWeightOne; shrinking 3 to 1 gives three weights of 5461 (sum
      // 16383), and the first, which wins ties under the strict >, becomes 5462.
      taps.weight[base + largest] = static_cast<uint16_t>(taps.weight[base + largest] + kWeightOne - sum);
    }
    taps.offset.push_back(static_cast<uint32_t>(taps.weight.size()));
  }
  return taps;
}

// Samples the centre of each destination pixel; with sn 2 and dn 4, the four pixels map to source
// offsets 0, 0, 1 and 1.
std::vector<int32_t> NearestMap(const AxisMap& axis, int32_t first, int32_t count) {
  std::vector<int32_t> map(static_cast<size_t>(count));
  const int64_t sn = axis.src_count, dn = axis.dst_count;
  for (int32_t i = 0; i < count; ++i) {
    const int64_t k = Mirrored(axis, first + i);
    // floor((k + 1/2) * sn / dn), without the overflow of doubling k * sn.
    const int64_t absolute = axis.src_start + (k * sn + sn / 2) / dn;
    // A source index outside [0, src_limit) is recorded as -1.
    map[static_cast<size_t>(i)] = absolute >= 0 && absolute < axis.src_limit ? static_cast<int32_t>(absolute) : -1;
  }
  return map;
}

// The fast paths read scanline bytes directly, offset so that the pointer addresses first_col as
// HorizontalRow expects; channel 0 becomes Blue, followed by Green, Red and Reserved.
std::vector<RGBQuad> HalftoneQuads(const Bitmap& src, const Taps& columns, const Taps& rows, BlitPath path) {
  if (columns.start.empty() || rows.start.empty()) return {};
  const std::pair<int32_t, int32_t> range = ColumnRange(columns);
  const int32_t first_col = range.first, last_col = range.second;
  // Best with a 24-bit source keeps three channels and writes an opaque Reserved.
  if (path == BlitPath::Best && src.Format() == PixelFormat::pf24bit) {
    return Separable<3>(columns, rows, [&](int32_t sr, uint16_t* out) {
      HorizontalRow<3, 3>(src.ScanLine(sr) + static_cast<size_t>(first_col) * 3, first_col, columns, out);
    });
  }
  if (path == BlitPath::Best && src.Format() == PixelFormat::pf32bit) {
    return Separable<4>(columns, rows, [&](int32_t sr, uint16_t* out) {
      HorizontalRow<4, 4>(src.ScanLine(sr) + static_cast<size_t>(first_col) * 4, first_col, columns, out);
    });
  }
  // Any other format or path first converts the touched column span of each row to RGBQuad; this
  // buffer is reused for every source row and read as four bytes per pixel.
  std::vector<RGBQuad> line(static_cast<size_t>(last_col - first_col + 1));
  return Separable<4>(columns, rows, [&](int32_t sr, uint16_t* out) {
    ReadQuads(src, first_col, sr, static_cast<int32_t>(line.size()), line.data());
    HorizontalRow<4, 4>(reinterpret_cast<const uint8_t*>(line.data()), first_col, columns, out);
  });
}

// Copies the mapped source pixel for each row and column pair, with no mixing or rounding, unlike
// the halftone path.
std::vector<RGBQuad> NearestQuads(const Bitmap& src, const std::vector<int32_t>& columns,
                                  const std::vector<int32_t>& rows, BlitPath path) {
  const size_t width = columns.size();
  std::vector<RGBQuad> result(width * rows.size());
  if (width == 0 || rows.empty()) return result;
  const bool fast = path == BlitPath::Best &&
                    (src.Format() == PixelFormat::pf24bit || src.Format() == PixelFormat::pf32bit);
  const auto [first_col, last_col] = ColumnRange(columns);
  // Only the converting path needs the row buffer, sized to the span of mapped columns.
  std::vector<RGBQuad> line(fast ? 0 : static_cast<size_t>(last_col - first_col + 1));
  for (size_t r = 0; r < rows.size(); ++r) {
    RGBQuad* out = result.data() + r * width;
    const uint8_t* row = src.ScanLine(rows[r]);
    if (src.Format() == PixelFormat::pf32bit && fast) {
      for (size_t i = 0; i < width; ++i) {
        const uint8_t* p = row + static_cast<size_t>(columns[i]) * 4;
        // A 32-bit source keeps its fourth byte, while a 24-bit source gets Reserved 255.
        out[i] = {p[0], p[1], p[2], p[3]};
      }
    } else if (fast) {
      for (size_t i = 0; i < width; ++i) {
        const uint8_t* p = row + static_cast<size_t>(columns[i]) * 3;
        out[i] = {p[0], p[1], p[2], 255};
      }
    } else {
      // Converts first_col..last_col of the row once, then indexes it by column minus first_col.
      ReadQuads(src, first_col, rows[r], static_cast<int32_t>(line.size()), line.data());
      for (size_t i = 0; i < width; ++i) out[i] = line[static_cast<size_t>(columns[i] - first_col)];
    }
  }
  return result;
}

}  // namespace gfx::detail
