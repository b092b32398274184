#pragma once

#include <cstddef>
#include <variant>

class CheckListBox;
class DatePicker;
class MemoBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class RadioGroup;
class Questionnaire;

// The questionnaire's pages as data: one table per page, one row per control, in the order of
// the form. FormBuilder turns the rows into widgets.
namespace FormTable {

// The questionnaire's field that receives the control; its type is the control's kind.
template<typename Widget> using Field = Widget *Questionnaire::*;
using Target = std::variant<Field<QLabel>, Field<QLineEdit>, Field<QComboBox>, Field<QCheckBox>, Field<QGroupBox>,
    Field<RadioGroup>, Field<CheckListBox>, Field<DatePicker>, Field<MemoBox>>;

// An item list in index order (sorted lists are given in their sorted order).
struct Items
{
    const char16_t *const *texts = nullptr;
    int count = 0;
};

template<std::size_t N> constexpr Items items(const char16_t *const (&texts)[N])
{
    return {texts, int(N)};
}

enum Flag : unsigned {
    NoFlags = 0,
    CaptionLeft = 1u << 0, // a check box whose caption stands left of the box
    NoBorder = 1u << 1, // a list drawn without a frame
    WordWrap = 1u << 2, // a label that breaks its caption into lines within its width
    // Background in a system colour, set on the control itself.
    WindowColour = 1u << 3,
    MenuColour = 1u << 4,
    InactiveBorderColour = 1u << 5,
    ButtonFaceColour = 1u << 6,
};

// Settings beyond the common columns.
struct Settings
{
    unsigned flags = NoFlags;
    // A radio group's item selected at start; -1: none.
    int selectedItem = -1;
    // A check-list box's column count; 0: one column that scrolls down.
    int columnCount = 0;
};

constexpr Settings selected(int item)
{
    Settings s;
    s.selectedItem = item;
    return s;
}

constexpr Settings columns(int count, unsigned flags)
{
    Settings s;
    s.flags = flags;
    s.columnCount = count;
    return s;
}

// No place in the focus order.
inline constexpr int NoTab = -1;
// The page itself as parent.
inline constexpr const char16_t *Page = nullptr;

enum Start : bool { Shown = false, Hidden = true };

struct Row
{
    const char16_t *name;
    Target target;
    const char16_t *parent; // a group box of the same page, or Page
    int left, top, width, height;
    const char16_t *text; // caption or initial text
    int tab; // place in the focus order among the parent's controls
    Start start;
    Items items;
    Settings settings;
    const char16_t *buddy = nullptr; // the field a label names
    // The accessible name of a field that no caption of its own names (a second line under a
    // labelled one, a field whose caption is its initial text, a caption in two labels).
    const char16_t *accessibleName = nullptr;
};

struct Table
{
    const Row *rows;
    std::size_t size;
    const Row *begin() const { return rows; }
    const Row *end() const { return rows + size; }
};

template<std::size_t N> constexpr Table table(const Row (&rows)[N])
{
    return {rows, N};
}

// The pages, by notebook: "О себе"; the five pages of "О работе"; "Выступление/приезд";
// "Дополнительно".
Table personalPage();
Table workPage(int index);
Table attendancePage();
Table additionalPage();

inline constexpr int WorkPageCount = 5;

} // namespace FormTable
