// Reading and writing the packed records of a MenuTree block.
#include "issue_format/menu_records.h"

#include "issue_format/little_endian.h"

namespace pelko::menutree {
namespace {

// The title's NUL is not in this count, nor is a label's in the next one; PackedSize adds them.
constexpr size_t kRecordHeaderBytes = 1 + 2 + 2 + 2;  // colour, picture, title x and y
constexpr size_t kItemFixedBytes = 2 + 2 + 1 + 2;     // x, y, action, argument
constexpr size_t kEndMarkBytes = 2;

// Reads words and zero-ended texts front to back; past the end it reads zeros and remembers
// that it went there, so a record is read whole and then judged.
class BlockCursor {
 public:
  // Keeps a view, so the block must outlive the cursor. A position past the end is allowed: the
  // first read then marks the overrun.
  BlockCursor(std::span<const uint8_t> block, size_t at) : block_(block), at_(at) {}

  bool AtEnd() const { return at_ >= block_.size(); }
  size_t at() const { return at_; }
  bool overran() const { return overran_; }

  // overran_ is never cleared, so a caller may read several fields and ask once afterwards.
  uint8_t Byte() {
    if (at_ >= block_.size()) {
      overran_ = true;
      return 0;
    }
    return block_[at_++];
  }
  uint16_t Word() {
    // A single byte left over is skipped, not read as half a word, and the cursor stands at the
    // end from then on.
    if (at_ + 2 > block_.size()) {
      at_ = block_.size();
      overran_ = true;
      return kMenuEndMark;  // so that a cut record ends rather than reads on
    }
    const uint16_t word = ReadWord(block_, at_);
    at_ += 2;
    return word;
  }
  std::string Text() {
    std::string text;
    // Ends on a block without a NUL too, because Byte gives 0 past the end.
    for (uint8_t c = Byte(); c != 0; c = Byte()) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::span<const uint8_t> block_;
  size_t at_;
  bool overran_ = false;
};

// Reads one record whole; the fault says where the block ended inside it.
RecordReading ReadRecord(BlockCursor& in) {
  RecordReading reading;
  MenuRecord& record = reading.record;
  record.position = static_cast<uint16_t>(in.at());
  record.text_colour = in.Byte();
  record.picture = in.Word();
  record.title_x = in.Word();
  record.title_y = in.Word();
  // The overrun mark stays set, so the later checks look at reading.fault first, to keep the
  // earliest fault from being overwritten.
  if (in.overran()) reading.fault = "runs past the end of the block";
  record.title = in.Text();
  if (in.overran() && reading.fault.empty()) reading.fault = "title has no NUL inside the block";
  // After a cut header or title the cursor is at the block's end, where Word gives the end mark,
  // so no item is read.
  for (uint16_t x = in.Word(); x != kMenuEndMark && !in.overran(); x = in.Word()) {
    ItemRecord& item = record.items.emplace_back();
    item.x = x;
    item.y = in.Word();
    item.label = in.Text();
    // A cut y is reported here as well, since the overrun is first looked at after the label.
    if (in.overran()) {
      reading.fault = "label has no NUL inside the block";
      // The item is already in the list, so the size is its number counted from 1; 0 is left to
      // mean the record itself.
      reading.item = record.items.size();
      break;
    }
    item.action = in.Byte();
    item.argument = in.Word();
    if (in.overran()) {
      reading.fault = "runs past the end of the block";
      reading.item = record.items.size();
    }
  }
  // Reached without a fault when the block ends where the next item's x or the end mark should
  // stand.
  if (in.overran() && reading.fault.empty()) reading.fault = "no end mark inside the block";
  reading.end = in.at();
  return reading;
}

void PutByte(std::vector<uint8_t>& out, uint8_t value) {
  out.push_back(value);
}
void PutWordAtEnd(std::vector<uint8_t>& out, uint16_t value) {
  // PutWord writes only into bytes that exist, so the two are added first; 1234h is stored as 34h
  // 12h.
  out.resize(out.size() + 2);
  PutWord(out, out.size() - 2, value);
}
// A NUL inside the text would end it early when read back, and the bytes behind it would be taken
// for the next fields.
void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

std::string PlaceInTree(size_t position, size_t item) {
  const std::string record = "record at " + std::to_string(position);
  return item == 0 ? record : record + ", item " + std::to_string(item);
}

RecordReading ReadRecordAt(std::span<const uint8_t> block, size_t position) {
  BlockCursor in(block, position);
  return ReadRecord(in);
}

// Drops the fault, so a cut record looks like a whole one with zeros; a caller that must know uses
// ReadRecordAt.
MenuRecord ReadMenuRecord(std::span<const uint8_t> block, uint16_t position) {
  return ReadRecordAt(block, position).record;
}

// Stops at the first fault and leaves the records before it in the result, so look at fault before
// using them. An empty block gives no records and no fault. The loop ends because a record without
// a fault takes at least 10 bytes: header 7, title NUL 1, end mark 2.
MenuRecordsReading ReadEveryMenuRecord(std::span<const uint8_t> block) {
  MenuRecordsReading every;
  for (size_t at = 0; at < block.size();) {
    RecordReading reading = ReadRecordAt(block, at);
    if (!reading.fault.empty()) {
      every.fault = PlaceInTree(at, reading.item) + ": " + reading.fault;
      return every;
    }
    every.records.push_back(std::move(reading.record));
    at = reading.end;
  }
  return every;
}

std::vector<MenuRecord> ReadMenuRecords(std::span<const uint8_t> block) {
  MenuRecordsReading every = ReadEveryMenuRecord(block);
  if (!every.fault.empty()) throw MalformedMenuTree(every.fault);
  // The move is written out because a member of a local is not moved by a plain return.
  return std::move(every.records);
}

// Must count just what PackMenuRecords writes, as PackedPositions adds these sizes up. Title "AB"
// and one item "Go" take 7 + 2 + 1 + 2 = 12 and 7 + 2 + 1 = 10, so 22 bytes.
size_t PackedSize(const MenuRecord& record) {
  size_t bytes = kRecordHeaderBytes + record.title.size() + 1 + kEndMarkBytes;
  for (const ItemRecord& item : record.items) bytes += kItemFixedBytes + item.label.size() + 1;
  return bytes;
}

std::vector<uint16_t> PackedPositions(const std::vector<MenuRecord>& records) {
  std::vector<uint16_t> positions;
  size_t position = 0;
  for (const MenuRecord& record : records) {
    // Positions are 16-bit words, as a sub-menu's argument is; a start past 65535 would keep only
    // its low 16 bits.
    positions.push_back(static_cast<uint16_t>(position));
    position += PackedSize(record);
  }
  return positions;
}

// The order of the fields must stay that of ReadRecord. Whoever reorders records or changes their
// sizes must first set the sub-menu arguments from PackedPositions. An item's x must not be FFFFh,
// which reads back as the end mark.
std::vector<uint8_t> PackMenuRecords(const std::vector<MenuRecord>& records) {
  std::vector<uint8_t> block;
  for (const MenuRecord& record : records) {
    PutByte(block, record.text_colour);
    PutWordAtEnd(block, record.picture);
    PutWordAtEnd(block, record.title_x);
    PutWordAtEnd(block, record.title_y);
    PutText(block, record.title);
    for (const ItemRecord& item : record.items) {
      PutWordAtEnd(block, item.x);
      PutWordAtEnd(block, item.y);
      PutText(block, item.label);
      PutByte(block, item.action);
      PutWordAtEnd(block, item.argument);
    }
    PutWordAtEnd(block, kMenuEndMark);
  }
  return block;
}

ActionKind KindOfAction(uint16_t action) {
  switch (action) {
    case kActionBack:
      return ActionKind::kBack;
    case kActionSubMenu:
      return ActionKind::kSubMenu;
    case kActionPicture:
      return ActionKind::kPicture;
    default:
      return ActionKind::kArticle;
  }
}

std::optional<EntryKind> EntryOpenedBy(uint16_t action) {
  // Goes by the kind, not the raw value, so an unknown action such as 7 opens an article here too.
  switch (KindOfAction(action)) {
    case ActionKind::kArticle:
      return EntryKind::kArticle;
    case ActionKind::kPicture:
      return EntryKind::kPicture;
    default:
      return std::nullopt;
  }
}

// Five characters at (10, 20) give left 8, top 18, right 10 + 40 = 50 and bottom 36. The sums are
// signed, so a text at x = 1 gets left -1, which LabelFault tests for.
TextBox BoxOfText(int x, int y, size_t length) {
  return {x - kBoxMargin, y - kBoxMargin, x + WidthOfText(length), y + kCellHeight};
}

}  // namespace pelko::menutree
