#pragma once
// Looking up one value in the text of a settings (INI) file, with the rules of the original
// platform's private-profile reader:
//
// - Lines end at CR LF, LF or a lone CR. Blanks (space, tab) around a line are ignored.
// - A line whose first character is ';' is a comment.
// - A line whose first character is '[' starts a section; its name runs to the first ']'
//   (or the line's end when there is none), blanks around it dropped.
// - Any other line with a '=' is a key: its name is what comes before the first '=', its
//   value what comes after, both with blanks around them dropped. Lines without '=' and keys
//   before the first section are ignored.
// - Section and key names match without regard to case. Only the first section with the name
//   is searched, and the first key with the name in it wins.
// - The value loses one pair of enclosing quotation marks, double or single alike (a value of
//   at least two characters whose first and last are the same mark); blanks inside stay.
// - A value is program text: at most ProfileValueLimit bytes of it in code page 932 come back,
//   whatever the file's encoding, cut before a character that would not fit whole.
//
// Never fails: any text gives a value or nothing. The text is the file decoded once
// (DecodeProfile), at most ProfileFileLimit bytes of it; lookups keep views into it and copy
// only the value.

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

// The original reader fills a buffer of 2048 bytes, one of which is the terminator.
constexpr qsizetype ProfileValueLimit = 2047;

// The lines of the first section named `section`, from the line after its header to the next
// header; nothing when no section has the name.
std::optional<QStringView> FindProfileSection(QStringView text, QStringView section);

// The keys of one section, looked through once: a lookup then compares a hash per key line
// instead of walking the text again, and the index keeps 12 bytes per key line.
class ProfileSectionKeys {
  public:
    explicit ProfileSectionKeys(QStringView sectionLines);

    // The value of `key`, or nothing when the key is missing. A key with an empty value gives
    // an empty string.
    std::optional<QString> Value(QStringView key) const;

  private:
    struct KeyLine {
        uint32_t nameHash;  // of the name with its case folded
        uint32_t start;     // the line, blanks around it dropped
        uint32_t length;
    };

    QStringView lines_;
    std::vector<KeyLine> keys_;
};
