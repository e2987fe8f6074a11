// Lossless JPEG transforms on the DCT coefficients.
//
// The source's coefficients are read whole into libjpeg's arrays: a turn
// needs the source's last row before the first row of the result can be
// written. The result's coefficients are never held whole. The encoder
// asks for them an iMCU row at a time through the memory manager's
// access_virt_barray, which the compressor's memory manager lets a caller
// replace; the replacement makes a strip of rows from the source's blocks
// as it is asked for. The source is read through a small buffer and the
// encoded stream goes straight into the file that replaces the source, so
// neither file is held in memory either.
//
// What is moved where, as jpegtran moves it without -trim: the blocks of
// whole iMCUs are mirrored; a partial iMCU column or row at the right or
// bottom edge of the result cannot be mirrored into place and keeps its
// position (transposed when the operation transposes). Every APPn and COM
// marker is copied; a JFIF or Adobe marker the encoder writes itself is
// not copied twice; a file whose first marker is its EXIF block gets no
// JFIF marker, and that block's image width and height follow a turn.
// A grey image is written with sampling factors of 1.

#include "Platform/Image/JpegLossless.h"

#include "Platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lw {
namespace {

// How an operation moves the blocks: a transpose (rows become columns)
// first, then mirrors of the result's columns and of its rows.
struct TBlockMoves {
  bool transpose;
  bool mirrorColumns;
  bool mirrorRows;
};

TBlockMoves MovesOf(TJpegLosslessOp op) {
  switch (op) {
    case TJpegLosslessOp::HorizontalFlip: return {false, true, false};
    case TJpegLosslessOp::VerticalFlip: return {false, false, true};
    case TJpegLosslessOp::Transpose: return {true, false, false};
    case TJpegLosslessOp::Transverse: return {true, true, true};
    case TJpegLosslessOp::Rotate90: return {true, true, false};
    case TJpegLosslessOp::Rotate180: return {false, true, true};
    case TJpegLosslessOp::Rotate270: return {true, false, true};
  }
  return {false, false, false};
}

// Mirroring a block negates its coefficients of odd frequency along the
// mirrored axis. A mask entry is 0 (kept) or -1 (negated: (c ^ m) - m).
struct TSignMask {
  JCOEF m[DCTSIZE2];
};

TSignMask SignMask(bool mirrorColumns, bool mirrorRows) {
  TSignMask mask{};
  for (int row = 0; row < DCTSIZE; ++row)
    for (int column = 0; column < DCTSIZE; ++column) {
      const bool negate = (mirrorColumns && (column & 1)) != (mirrorRows && (row & 1));
      mask.m[row * DCTSIZE + column] = negate ? -1 : 0;
    }
  return mask;
}

#if defined(__SSE2__)

// Eight coefficients at once: every x86-64 processor has SSE2.
inline __m128i Signed(__m128i values, const JCOEF* mask) {
  const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
  return _mm_sub_epi16(_mm_xor_si128(values, m), m);
}

inline void MoveBlock(const JCOEF* source, JCOEF* target, const JCOEF* mask) {
  for (int row = 0; row < DCTSIZE; ++row) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + row * DCTSIZE));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + row * DCTSIZE), Signed(values, mask + row * DCTSIZE));
  }
}

// The 8x8 transpose in three rounds of interleaving: pairs of 16-bit
// values, then of 32-bit pairs, then of 64-bit halves.
inline void MoveBlockTransposed(const JCOEF* source, JCOEF* target, const JCOEF* mask) {
  __m128i r[DCTSIZE], a[DCTSIZE], b[DCTSIZE];
  for (int row = 0; row < DCTSIZE; ++row)
    r[row] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + row * DCTSIZE));
  for (int i = 0; i < DCTSIZE; i += 2) {
    a[i] = _mm_unpacklo_epi16(r[i], r[i + 1]);
    a[i + 1] = _mm_unpackhi_epi16(r[i], r[i + 1]);
  }
  for (int i = 0; i < DCTSIZE; i += 4) {
    b[i] = _mm_unpacklo_epi32(a[i], a[i + 2]);
    b[i + 1] = _mm_unpackhi_epi32(a[i], a[i + 2]);
    b[i + 2] = _mm_unpacklo_epi32(a[i + 1], a[i + 3]);
    b[i + 3] = _mm_unpackhi_epi32(a[i + 1], a[i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    const __m128i even = _mm_unpacklo_epi64(b[i], b[i + 4]), odd = _mm_unpackhi_epi64(b[i], b[i + 4]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 2 * i * DCTSIZE), Signed(even, mask + 2 * i * DCTSIZE));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + (2 * i + 1) * DCTSIZE),
                     Signed(odd, mask + (2 * i + 1) * DCTSIZE));
  }
}

#else

inline void MoveBlock(const JCOEF* source, JCOEF* target, const JCOEF* mask) {
  for (int k = 0; k < DCTSIZE2; ++k) target[k] = static_cast<JCOEF>((source[k] ^ mask[k]) - mask[k]);
}

inline void MoveBlockTransposed(const JCOEF* source, JCOEF* target, const JCOEF* mask) {
  JCOEF transposed[DCTSIZE2];
  for (int row = 0; row < DCTSIZE; ++row)
    for (int column = 0; column < DCTSIZE; ++column)
      transposed[row * DCTSIZE + column] = source[column * DCTSIZE + row];
  MoveBlock(transposed, target, mask);
}

#endif

// The strip of rows of the result's blocks handed to the encoder last.
// Rows are counted in blocks of the result's component.
constexpr JDIMENSION kStripRows = 16;             // wanted, for a transpose's reads along source rows
constexpr size_t kStripBudget = size_t{4} << 20;  // bytes one component's strip may take at most

struct TComponentStrip {
  jvirt_barray_ptr source = nullptr;  // the component's source coefficients
  JDIMENSION width = 0, height = 0;   // the result's blocks
  JDIMENSION paddedHeight = 0;        // rows up to a whole iMCU row
  // The blocks of whole iMCUs, the part a mirror moves.
  JDIMENSION mirrorWidth = 0, mirrorHeight = 0;
  JDIMENSION stripRows = 0;
  JBLOCKARRAY rows = nullptr;  // stripRows rows of the padded width
  JDIMENSION firstRow = 0, rowsHeld = 0;
};

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

// One transform of one file. libjpeg leaves its calls through longjmp on
// an error, so the object holds everything with a destructor and Run's
// frame (and every callback's) holds nothing that needs one.
class TJpegTransformJob {
 public:
  TJpegTransformJob(const std::string& path, TJpegLosslessOp op);
  ~TJpegTransformJob();
  TJpegTransformJob(const TJpegTransformJob&) = delete;
  TJpegTransformJob& operator=(const TJpegTransformJob&) = delete;

  bool OpenSource();
  // Decodes the source's coefficients and writes the result into the
  // replacement, not yet committed. False with Failure set.
  bool Run();
  bool Commit() { return replacement_.Commit(&ioError_); }
  // What failed: a read or write error as the replace layer words it, else
  // libjpeg's message after prefix.
  std::string Failure(const std::string& prefix) const {
    return !ioError_.empty() ? ioError_ : prefix + libraryMessage_;
  }

 private:
  struct TErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
  };

  static TJpegTransformJob& Of(j_common_ptr info) { return *static_cast<TJpegTransformJob*>(info->client_data); }
  static void ErrorExit(j_common_ptr info);
  static void EmitMessage(j_common_ptr info, int level);
  static void InitSource(j_decompress_ptr) {}
  static boolean FillInputBuffer(j_decompress_ptr info);
  static void SkipInputData(j_decompress_ptr info, long count);
  static void TermSource(j_decompress_ptr) {}
  static void InitDestination(j_compress_ptr info);
  static boolean EmptyOutputBuffer(j_compress_ptr info);
  static void TermDestination(j_compress_ptr info);
  static JBLOCKARRAY AccessResult(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rowCount,
                                  boolean writable);

  [[noreturn]] void FailIo();
  void TransposeParameters();
  void AdjustExif();
  void CopyMarkers();
  void PlanStrips(jvirt_barray_ptr* sourceArrays);
  void FillStrip(TComponentStrip& strip, JDIMENSION firstRow);

  std::string path_;
  TBlockMoves moves_;
  TSignMask masks_[2][2];  // [mirror columns][mirror rows]
  int fd_ = -1;
  std::vector<JOCTET> input_, output_;
  TFileReplacement replacement_;
  size_t written_ = 0, writebackStarted_ = 0;  // bytes of the replacement written, and handed to write-back
  std::string ioError_;
  char libraryMessage_[JMSG_LENGTH_MAX] = "";

  TErrorManager errors_{};
  jpeg_source_mgr source_{};
  jpeg_destination_mgr destination_{};
  jpeg_decompress_struct decoder_{};
  jpeg_compress_struct encoder_{};
  bool readSomething_ = false;
  TComponentStrip strips_[MAX_COMPONENTS];
  jvirt_barray_ptr resultArrays_[MAX_COMPONENTS] = {};
  JBLOCKARRAY (*memoryAccess_)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean) = nullptr;
};

TJpegTransformJob::TJpegTransformJob(const std::string& path, TJpegLosslessOp op)
    : path_(path), moves_(MovesOf(op)), input_(size_t{64} << 10), output_(size_t{256} << 10) {
  for (int columns = 0; columns < 2; ++columns)
    for (int rows = 0; rows < 2; ++rows) masks_[columns][rows] = SignMask(columns, rows);
  jpeg_std_error(&errors_.base);
  errors_.base.error_exit = &ErrorExit;
  errors_.base.emit_message = &EmitMessage;
  decoder_.err = &errors_.base;
  encoder_.err = &errors_.base;
  source_.init_source = &InitSource;
  source_.fill_input_buffer = &FillInputBuffer;
  source_.skip_input_data = &SkipInputData;
  source_.resync_to_restart = &jpeg_resync_to_restart;
  source_.term_source = &TermSource;
  destination_.init_destination = &InitDestination;
  destination_.empty_output_buffer = &EmptyOutputBuffer;
  destination_.term_destination = &TermDestination;
}

TJpegTransformJob::~TJpegTransformJob() {
  // Safe in any state libjpeg was left in, and on structures never created.
  jpeg_destroy_compress(&encoder_);
  jpeg_destroy_decompress(&decoder_);
  if (fd_ >= 0) ::close(fd_);
}

bool TJpegTransformJob::OpenSource() {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    ioError_ = "Could not open " + path_ + ": " + std::strerror(errno);
    return false;
  }
  (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return true;
}

void TJpegTransformJob::ErrorExit(j_common_ptr info) {
  TJpegTransformJob& job = Of(info);
  info->err->format_message(info, job.libraryMessage_);
  std::longjmp(job.errors_.jump, 1);
}

// A warning (level < 0: corrupt or missing data) fails the transform with
// its message, so a damaged file is never replaced by what could be read
// of it; trace messages (level >= 0) are not wanted.
void TJpegTransformJob::EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ErrorExit(info);
}

void TJpegTransformJob::FailIo() { std::longjmp(errors_.jump, 1); }

boolean TJpegTransformJob::FillInputBuffer(j_decompress_ptr info) {
  TJpegTransformJob& job = Of(reinterpret_cast<j_common_ptr>(info));
  ssize_t n = 0;
  do n = ::read(job.fd_, job.input_.data(), job.input_.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    job.ioError_ = "Could not read " + job.path_ + ": " + std::strerror(errno);
    job.FailIo();
  }
  if (n == 0) {
    if (!job.readSomething_) ERREXIT(info, JERR_INPUT_EMPTY);
    // A file cut short ends as if its end-of-image marker came next, as
    // libjpeg's own file reader does.
    WARNMS(info, JWRN_JPEG_EOF);
    job.input_[0] = 0xFF;
    job.input_[1] = JPEG_EOI;
    n = 2;
  } else {
    job.readSomething_ = true;
  }
  job.source_.next_input_byte = job.input_.data();
  job.source_.bytes_in_buffer = static_cast<size_t>(n);
  return TRUE;
}

void TJpegTransformJob::SkipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& source = *info->src;
  while (static_cast<size_t>(count) > source.bytes_in_buffer) {
    count -= static_cast<long>(source.bytes_in_buffer);
    source.fill_input_buffer(info);
  }
  source.next_input_byte += count;
  source.bytes_in_buffer -= static_cast<size_t>(count);
}

void TJpegTransformJob::InitDestination(j_compress_ptr info) {
  TJpegTransformJob& job = Of(reinterpret_cast<j_common_ptr>(info));
  job.destination_.next_output_byte = job.output_.data();
  job.destination_.free_in_buffer = job.output_.size();
}

// libjpeg hands over the whole buffer, whatever free_in_buffer says.
boolean TJpegTransformJob::EmptyOutputBuffer(j_compress_ptr info) {
  TJpegTransformJob& job = Of(reinterpret_cast<j_common_ptr>(info));
  const std::string_view full(reinterpret_cast<const char*>(job.output_.data()), job.output_.size());
  if (!job.replacement_.Write(full, &job.ioError_)) job.FailIo();
  job.written_ += full.size();
  // The disc writes what is written so far while the rest is encoded, so
  // the flush of the commit does not wait for all of it. A hint only:
  // where it fails, the flush still writes everything.
  constexpr size_t kWritebackStep = size_t{2} << 20;
  if (job.written_ - job.writebackStarted_ >= kWritebackStep) {
    (void)::sync_file_range(job.replacement_.Fd(), static_cast<off_t>(job.writebackStarted_),
                            static_cast<off_t>(job.written_ - job.writebackStarted_), SYNC_FILE_RANGE_WRITE);
    job.writebackStarted_ = job.written_;
  }
  InitDestination(info);
  return TRUE;
}

void TJpegTransformJob::TermDestination(j_compress_ptr info) {
  TJpegTransformJob& job = Of(reinterpret_cast<j_common_ptr>(info));
  const size_t used = job.output_.size() - job.destination_.free_in_buffer;
  const std::string_view rest(reinterpret_cast<const char*>(job.output_.data()), used);
  if (!job.replacement_.Write(rest, &job.ioError_)) job.FailIo();
}

bool TJpegTransformJob::Run() {
  if (setjmp(errors_.jump)) return false;
  jpeg_create_decompress(&decoder_);
  decoder_.client_data = this;
  decoder_.src = &source_;
  jpeg_save_markers(&decoder_, JPEG_COM, 0xFFFF);
  for (int n = 0; n < 16; ++n) jpeg_save_markers(&decoder_, JPEG_APP0 + n, 0xFFFF);
  (void)jpeg_read_header(&decoder_, TRUE);
  jvirt_barray_ptr* sourceArrays = jpeg_read_coefficients(&decoder_);

  jpeg_create_compress(&encoder_);
  encoder_.client_data = this;
  jpeg_copy_critical_parameters(&decoder_, &encoder_);
  if (encoder_.num_components == 1) {
    // A lone component is written with sampling factors of 1, which every
    // decoder takes (some refuse a grey image with others).
    encoder_.comp_info[0].h_samp_factor = 1;
    encoder_.comp_info[0].v_samp_factor = 1;
  }
  if (moves_.transpose) TransposeParameters();
  AdjustExif();
  // Only now, with a readable JPEG, is the replacement file made.
  if (!replacement_.Open(path_, &ioError_)) return false;
  encoder_.dest = &destination_;
  for (int c = 0; c < decoder_.num_components; ++c) resultArrays_[c] = reinterpret_cast<jvirt_barray_ptr>(&strips_[c]);
  jpeg_write_coefficients(&encoder_, resultArrays_);
  CopyMarkers();
  PlanStrips(sourceArrays);
  memoryAccess_ = encoder_.mem->access_virt_barray;
  encoder_.mem->access_virt_barray = &AccessResult;
  jpeg_finish_compress(&encoder_);
  jpeg_finish_decompress(&decoder_);
  return true;
}

// The result of a transpose is the source with width and height, the
// sampling factors and each quantisation table's rows and columns
// exchanged.
void TJpegTransformJob::TransposeParameters() {
  std::swap(encoder_.image_width, encoder_.image_height);
  for (int c = 0; c < encoder_.num_components; ++c)
    std::swap(encoder_.comp_info[c].h_samp_factor, encoder_.comp_info[c].v_samp_factor);
  for (JQUANT_TBL* table : encoder_.quant_tbl_ptrs) {
    if (!table) continue;
    for (int row = 0; row < DCTSIZE; ++row)
      for (int column = 0; column < row; ++column)
        std::swap(table->quantval[row * DCTSIZE + column], table->quantval[column * DCTSIZE + row]);
  }
}

// The TIFF structure of an EXIF block: byte order, offsets checked
// against its end.
class TExifBlock {
 public:
  TExifBlock(JOCTET* data, size_t size) : data_(data), size_(size) {}

  bool ReadByteOrder() {
    if (size_ < 8) return false;
    if (data_[0] == 'I' && data_[1] == 'I') bigEndian_ = false;
    else if (data_[0] == 'M' && data_[1] == 'M') bigEndian_ = true;
    else return false;
    return Get16(2) == 42;
  }
  bool Fits(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }
  unsigned Get16(size_t at) const {
    return bigEndian_ ? (data_[at] << 8) | data_[at + 1] : data_[at] | (data_[at + 1] << 8);
  }
  uint32_t Get32(size_t at) const {
    return bigEndian_ ? (uint32_t{Get16(at)} << 16) | Get16(at + 2) : Get16(at) | (uint32_t{Get16(at + 2)} << 16);
  }
  void Put16(size_t at, unsigned value) {
    data_[at + (bigEndian_ ? 0 : 1)] = static_cast<JOCTET>(value >> 8);
    data_[at + (bigEndian_ ? 1 : 0)] = static_cast<JOCTET>(value);
  }
  void Put32(size_t at, uint32_t value) {
    Put16(at + (bigEndian_ ? 0 : 2), value >> 16);
    Put16(at + (bigEndian_ ? 2 : 0), value & 0xFFFF);
  }

 private:
  JOCTET* data_;
  size_t size_;
  bool bigEndian_ = false;
};

// Sets the EXIF block's ExifImageWidth and ExifImageHeight (in the EXIF
// sub-directory of the first directory) to the result's size, as unsigned
// longs. A block that is not as expected stays as it is.
void SetExifImageSize(JOCTET* data, size_t size, JDIMENSION width, JDIMENSION height) {
  constexpr size_t kEntry = 12;
  TExifBlock exif(data, size);
  if (!exif.ReadByteOrder()) return;
  const uint32_t first = exif.Get32(4);
  if (!exif.Fits(first, 2)) return;
  unsigned entries = exif.Get16(first);
  size_t at = first + 2;
  uint32_t subDirectory = 0;
  for (;; at += kEntry) {
    if (entries-- == 0 || !exif.Fits(at, kEntry)) return;
    if (exif.Get16(at) == 0x8769) {
      subDirectory = exif.Get32(at + 8);
      break;
    }
  }
  if (!exif.Fits(subDirectory, 2)) return;
  entries = exif.Get16(subDirectory);
  if (entries < 2) return;
  for (at = subDirectory + 2; entries-- > 0 && exif.Fits(at, kEntry); at += kEntry) {
    const unsigned tag = exif.Get16(at);
    if (tag != 0xA002 && tag != 0xA003) continue;
    exif.Put16(at + 2, 4);  // LONG
    exif.Put32(at + 4, 1);  // one value
    exif.Put32(at + 8, tag == 0xA002 ? width : height);
  }
}

void TJpegTransformJob::AdjustExif() {
  jpeg_saved_marker_ptr first = decoder_.marker_list;
  if (!first || first->marker != JPEG_APP0 + 1 || first->data_length < 6 ||
      std::memcmp(first->data, "Exif\0\0", 6) != 0)
    return;
  encoder_.write_JFIF_header = FALSE;
  if (encoder_.image_width != decoder_.image_width || encoder_.image_height != decoder_.image_height)
    SetExifImageSize(first->data + 6, first->data_length - 6, encoder_.image_width, encoder_.image_height);
}

bool StartsWith(jpeg_saved_marker_ptr marker, const char (&tag)[6]) {
  return marker->data_length >= 5 && std::memcmp(marker->data, tag, 5) == 0;
}

void TJpegTransformJob::CopyMarkers() {
  for (jpeg_saved_marker_ptr marker = decoder_.marker_list; marker; marker = marker->next) {
    if (encoder_.write_JFIF_header && marker->marker == JPEG_APP0 && StartsWith(marker, "JFIF\0")) continue;
    if (encoder_.write_Adobe_marker && marker->marker == JPEG_APP0 + 14 && StartsWith(marker, "Adobe")) continue;
    jpeg_write_marker(&encoder_, marker->marker, marker->data, marker->data_length);
  }
}

// Each component's strip, once jpeg_write_coefficients has worked out the
// result's block counts.
void TJpegTransformJob::PlanStrips(jvirt_barray_ptr* sourceArrays) {
  const JDIMENSION iMcuColumns = encoder_.image_width / (encoder_.max_h_samp_factor * DCTSIZE);
  const JDIMENSION iMcuRows = encoder_.image_height / (encoder_.max_v_samp_factor * DCTSIZE);
  for (int c = 0; c < encoder_.num_components; ++c) {
    const jpeg_component_info& component = encoder_.comp_info[c];
    TComponentStrip& strip = strips_[c];
    const auto h = static_cast<JDIMENSION>(component.h_samp_factor);
    const auto v = static_cast<JDIMENSION>(component.v_samp_factor);
    strip.source = sourceArrays[c];
    strip.width = component.width_in_blocks;
    strip.height = component.height_in_blocks;
    strip.paddedHeight = static_cast<JDIMENSION>(RoundUp(strip.height, v));
    strip.mirrorWidth = iMcuColumns * h;
    strip.mirrorHeight = iMcuRows * v;
    const JDIMENSION paddedWidth = static_cast<JDIMENSION>(RoundUp(strip.width, h));
    const size_t rowBytes = size_t{paddedWidth} * sizeof(JBLOCK);
    const size_t affordable = std::max<size_t>(1, kStripBudget / rowBytes);
    strip.stripRows = static_cast<JDIMENSION>(RoundUp(std::min<size_t>(kStripRows, affordable), v));
    strip.rows = encoder_.mem->alloc_barray(reinterpret_cast<j_common_ptr>(&encoder_), JPOOL_PERMANENT, paddedWidth,
                                            strip.stripRows);
    for (JDIMENSION row = 0; row < strip.stripRows; ++row) std::memset(strip.rows[row], 0, rowBytes);
  }
}

// The result's rows [firstRow, firstRow + stripRows) from the source.
void TJpegTransformJob::FillStrip(TComponentStrip& strip, JDIMENSION firstRow) {
  strip.firstRow = firstRow;
  strip.rowsHeld = std::min(strip.stripRows, strip.paddedHeight - firstRow);
  const JDIMENSION end = std::min(firstRow + strip.rowsHeld, strip.height);
  auto sourceRow = [&](JDIMENSION row) {
    return decoder_.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&decoder_), strip.source, row, 1, FALSE)[0];
  };
  auto mirrored = [](bool mirror, JDIMENSION at, JDIMENSION extent) { return mirror && at < extent; };
  if (!moves_.transpose) {
    for (JDIMENSION y = firstRow; y < end; ++y) {
      const bool mirrorRow = mirrored(moves_.mirrorRows, y, strip.mirrorHeight);
      const JBLOCKROW from = sourceRow(mirrorRow ? strip.mirrorHeight - 1 - y : y);
      JBLOCKROW to = strip.rows[y - firstRow];
      for (JDIMENSION x = 0; x < strip.width; ++x) {
        const bool mirrorColumn = mirrored(moves_.mirrorColumns, x, strip.mirrorWidth);
        MoveBlock(from[mirrorColumn ? strip.mirrorWidth - 1 - x : x], to[x], masks_[mirrorColumn][mirrorRow].m);
      }
    }
    return;
  }
  // Each column of the result is a row of the source, read along once.
  for (JDIMENSION x = 0; x < strip.width; ++x) {
    const bool mirrorColumn = mirrored(moves_.mirrorColumns, x, strip.mirrorWidth);
    const JBLOCKROW from = sourceRow(mirrorColumn ? strip.mirrorWidth - 1 - x : x);
    for (JDIMENSION y = firstRow; y < end; ++y) {
      const bool mirrorRow = mirrored(moves_.mirrorRows, y, strip.mirrorHeight);
      MoveBlockTransposed(from[mirrorRow ? strip.mirrorHeight - 1 - y : y], strip.rows[y - firstRow][x],
                          masks_[mirrorColumn][mirrorRow].m);
    }
  }
}

// The encoder's access to the result's coefficients (it asks for one iMCU
// row of a component at a time, in order, reading only); anything else goes
// to the memory manager's own access.
JBLOCKARRAY TJpegTransformJob::AccessResult(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow,
                                            JDIMENSION rowCount, boolean writable) {
  TJpegTransformJob& job = Of(info);
  for (int c = 0; c < job.encoder_.num_components; ++c) {
    if (array != job.resultArrays_[c]) continue;
    TComponentStrip& strip = job.strips_[c];
    if (writable || rowCount > strip.stripRows || startRow + rowCount > strip.paddedHeight)
      ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    if (startRow < strip.firstRow || startRow + rowCount > strip.firstRow + strip.rowsHeld)
      job.FillStrip(strip, startRow);
    return strip.rows + (startRow - strip.firstRow);
  }
  return job.memoryAccess_(info, array, startRow, rowCount, writable);
}

}  // namespace

void TransformJpegLosslessly(const std::string& path, const std::string& fileName, TJpegLosslessOp op) {
  TJpegTransformJob job(path, op);
  if (!job.OpenSource() || !job.Run() || !job.Commit())
    throw EImageError(job.Failure("Lossless transform of " + fileName + " failed: "));
}

}  // namespace lw
