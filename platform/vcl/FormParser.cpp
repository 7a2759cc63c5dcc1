// The text of a form description to its tree. Syntax only: classes and
// properties are checked by the reader.
#include <charconv>
#include <cmath>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/FormDescription.h"

namespace vcl {

EDescriptionError::EDescriptionError(const std::string& source, int line, const std::string& path,
                                     const std::string& detail)
    : EReadError(source + " line " + std::to_string(line) + ": " + (path.empty() ? "" : path + ": ") + detail),
      source_(source),
      line_(line),
      path_(path),
      detail_(detail) {}

namespace {

// Objects and collection items nest at most this deep, so that a hostile
// description cannot exhaust the stack.
constexpr int kMaxDepth = 64;

enum class Tok { End, Ident, Integer, Float, String, Symbol };

// The parser keeps exactly one lookahead token. Integer and Float are filled in only for those
// kinds.
struct Token {
  Tok Kind = Tok::End;
  int Line = 1;
  std::string Text;  // identifier, string (code page), symbol
  int64_t Integer = 0;
  double Float = 0;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
 public:
  // The first token is read here, so tok_ is valid before Parse starts.
  Parser(std::string_view text, const std::string& source) : text_(text), source_(source) { Advance(); }

  TDescObject Parse() {
    TDescObject root = ParseObject(0);
    // Anything after the root object's 'end' is an error.
    if (tok_.Kind != Tok::End) Fail(tok_.Line, "", "end of description expected after the last 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& path, const std::string& detail) const {
    throw EDescriptionError(source_, line, path, detail);
  }

  bool IsKeyword(std::string_view word) const { return tok_.Kind == Tok::Ident && SameText(tok_.Text, word); }
  // Symbol tokens always hold exactly one character, so Text[0] exists.
  bool IsSymbol(char c) const { return tok_.Kind == Tok::Symbol && tok_.Text[0] == c; }

  void SkipBlanks() {
    // Every byte up to and including the space is blank, control characters too. Only '\n' counts
    // as a line break, so CRLF counts once.
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // The current path is where a lexical error is reported.
  void Advance() {
    SkipBlanks();
    // At the end of the text, tok_ stays End and keeps the current line, for "no 'end'" errors.
    tok_ = Token{};
    tok_.Line = line_;
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (IsIdentStart(c)) {
      const size_t start = pos_;
      while (pos_ < text_.size() && (IsIdentStart(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
      tok_.Kind = Tok::Ident;
      tok_.Text = std::string(text_.substr(start, pos_ - start));
    } else if (IsDigit(c) || c == '$' || (c == '-' && pos_ + 1 < text_.size() &&
                                          (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$'))) {
      LexNumber();
    } else if (c == '\'' || c == '#') {
      LexString();
    } else {
      tok_.Kind = Tok::Symbol;
      tok_.Text = std::string(1, c);
      ++pos_;
    }
  }

  void LexNumber() {
    const size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '$') {
      ++pos_;
      // Hexadecimal values are limited to 32 bits unsigned: $FFFFFFFF is accepted, and $100000000
      // fails on its ninth digit. A leading '-' negates, so -$10 gives -16.
      uint64_t v = 0;
      size_t digits = 0;
      for (; pos_ < text_.size() && HexValue(text_[pos_]) >= 0; ++pos_, ++digits) {
        v = v * 16 + static_cast<uint64_t>(HexValue(text_[pos_]));
        if (v > 0xFFFFFFFFu) Fail(line_, path_, "number out of range");
      }
      if (digits == 0) Fail(line_, path_, "hexadecimal digits expected after '$'");
      tok_.Kind = Tok::Integer;
      tok_.Integer = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
      return;
    }
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    bool is_float = false;
    // A '.' makes a float only when a digit follows it, so "1." lexes as integer 1 followed by the
    // symbol '.'.
    if (pos_ + 1 < text_.size() && text_[pos_] == '.' && IsDigit(text_[pos_ + 1])) {
      is_float = true;
      for (++pos_; pos_ < text_.size() && IsDigit(text_[pos_]);) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      // The exponent is taken only when digits follow it. In "2e" the 'e' is left behind to start
      // an identifier.
      size_t p = pos_ + 1;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p < text_.size() && IsDigit(text_[p])) {
        is_float = true;
        for (pos_ = p; pos_ < text_.size() && IsDigit(text_[pos_]);) ++pos_;
      }
    }
    const std::string_view number = text_.substr(start, pos_ - start);
    if (is_float) {
      tok_.Kind = Tok::Float;
      // The text, including any '-', goes to from_chars. Out-of-range or non-finite results such
      // as 1e999 are rejected.
      const auto r = std::from_chars(number.data(), number.data() + number.size(), tok_.Float);
      if (r.ec != std::errc() || !std::isfinite(tok_.Float)) Fail(line_, path_, "number out of range");
    } else {
      tok_.Kind = Tok::Integer;
      const auto r = std::from_chars(number.data(), number.data() + number.size(), tok_.Integer);
      // Decimal integers beyond the int64 range are rejected.
      if (r.ec != std::errc()) Fail(line_, path_, "number out of range");
    }
  }

  // Quoted runs ('' stands for one quote) and #nnn / #$hh character codes,
  // side by side with nothing between them, make one string.
  void LexString() {
    tok_.Kind = Tok::String;
    const int start_line = line_;
    // Adjacent pieces join into one token: 'It''s'#65 gives It'sA.
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '#') {
        ++pos_;
        const bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex) ++pos_;
        uint32_t code = 0;
        size_t digits = 0;
        for (; pos_ < text_.size(); ++pos_, ++digits) {
          const int d = hex ? HexValue(text_[pos_]) : (IsDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
          if (d < 0) break;
          code = code * (hex ? 16 : 10) + static_cast<uint32_t>(d);
          // The check is made after every digit, so the code cannot overflow; #256 is rejected.
          if (code > 255) Fail(start_line, path_, "character code out of range (0 to 255)");
        }
        if (digits == 0) Fail(start_line, path_, "character code expected after '#'");
        tok_.Text += static_cast<char>(code);
        continue;
      }
      ++pos_;
      std::string quoted;
      for (;;) {
        // A quoted run cannot cross a line break. Longer text is split into pieces joined with
        // '+', which ParseValue handles.
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
          Fail(start_line, path_, "unterminated string");
        }
        if (text_[pos_] == '\'') {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
            quoted += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        quoted += text_[pos_++];
      }
      std::string ansi;
      // Quoted text is taken as UTF-8 and converted to the code page, while #codes are appended as
      // raw bytes.
      if (!Utf8ToAnsi(quoted, ansi)) {
        Fail(start_line, path_, "string holds a character outside the code page (or bad UTF-8)");
      }
      tok_.Text += ansi;
    }
  }

  std::string ExpectIdent(const std::string& what) {
    if (tok_.Kind != Tok::Ident) Fail(tok_.Line, path_, what + " expected");
    std::string ident = tok_.Text;
    Advance();
    return ident;
  }

  void ExpectSymbol(char c) {
    if (!IsSymbol(c)) Fail(tok_.Line, path_, std::string("'") + c + "' expected");
    Advance();
  }

  TDescObject ParseObject(int depth) {
    if (depth > kMaxDepth) Fail(tok_.Line, path_, "objects nested too deep");
    if (!IsKeyword("object")) Fail(tok_.Line, path_, "'object' expected");
    TDescObject obj;
    obj.Line = tok_.Line;
    Advance();
    obj.Name = ExpectIdent("object name");
    ExpectSymbol(':');
    obj.ClassName = ExpectIdent("class name");
    // The outer path is saved and restored, so errors after a nested object name the parent again.
    const std::string outer = path_;
    for (;;) {
      // Reset on every pass, because ParseProperty leaves path_ set to the last property.
      path_ = obj.Name;
      if (tok_.Kind == Tok::End) Fail(obj.Line, obj.Name, "object has no 'end'");
      if (IsKeyword("end")) {
        Advance();
        break;
      }
      if (IsKeyword("object")) {
        obj.Children.push_back(ParseObject(depth + 1));
        continue;
      }
      if (tok_.Kind != Tok::Ident) Fail(tok_.Line, obj.Name, "property name, 'object' or 'end' expected");
      // All properties of an object must come before its first nested object.
      if (!obj.Children.empty()) Fail(tok_.Line, obj.Name, "properties come before the nested objects");
      obj.Properties.push_back(ParseProperty(obj.Name + ".", depth));
    }
    path_ = outer;
    return obj;
  }

  TDescProperty ParseProperty(const std::string& prefix, int depth) {
    TDescProperty prop;
    prop.Line = tok_.Line;
    prop.Path = ExpectIdent("property name");
    // Dotted names such as Font.Color are joined into one path, which is also the error path.
    while (IsSymbol('.')) {
      Advance();
      path_ = prefix + prop.Path;
      prop.Path += "." + ExpectIdent("property name");
    }
    path_ = prefix + prop.Path;
    ExpectSymbol('=');
    prop.Value = ParseValue(depth);
    return prop;
  }

  TDescValue ParseValue(int depth) {
    TDescValue v;
    v.Line = tok_.Line;
    switch (tok_.Kind) {
      case Tok::Integer:
        v.Kind = TValueKind::Integer;
        v.Integer = tok_.Integer;
        Advance();
        return v;
      case Tok::Float:
        v.Kind = TValueKind::Float;
        v.Float = tok_.Float;
        Advance();
        return v;
      case Tok::String:
        v.Kind = TValueKind::String;
        v.Text = tok_.Text;
        Advance();
        // '+' joins string pieces, so 'ab' + 'cd' gives "abcd". Anything but a string after '+'
        // fails.
        while (IsSymbol('+')) {
          Advance();
          if (tok_.Kind != Tok::String) Fail(tok_.Line, path_, "string expected after '+'");
          v.Text += tok_.Text;
          Advance();
        }
        return v;
      case Tok::Ident:
        v.Kind = TValueKind::Ident;
        v.Text = tok_.Text;
        Advance();
        // Dotted identifiers such as references to other objects are kept as one text.
        while (IsSymbol('.')) {
          Advance();
          v.Text += "." + ExpectIdent("identifier");
        }
        return v;
      case Tok::Symbol:
        break;
      case Tok::End:
        Fail(tok_.Line, path_, "value expected");
    }
    const char c = tok_.Text[0];
    if (c == '[') return ParseSet(v);
    if (c == '(') return ParseList(v, depth);
    if (c == '<') return ParseCollection(v, depth);
    if (c == '{') return ParseBinary(v);
    Fail(tok_.Line, path_, "value expected");
  }

  TDescValue ParseSet(TDescValue v) {
    v.Kind = TValueKind::Set;
    Advance();
    if (IsSymbol(']')) {
      Advance();
      return v;
    }
    for (;;) {
      v.Names.push_back(ExpectIdent("set element"));
      // After each element, either ']' ends the set or ',' must come. A trailing comma therefore
      // demands another element, so "[a,]" fails.
      if (IsSymbol(']')) break;
      ExpectSymbol(',');
    }
    Advance();
    return v;
  }

  TDescValue ParseList(TDescValue v, int depth) {
    if (depth > kMaxDepth) Fail(tok_.Line, path_, "lists nested too deep");
    v.Kind = TValueKind::List;
    Advance();
    while (!IsSymbol(')')) {
      if (tok_.Kind == Tok::End) Fail(v.Line, path_, "list has no ')'");
      // List elements can only be scalar values. Any symbol, including '(' or '[', is rejected
      // here before ParseValue sees it.
      if (tok_.Kind == Tok::Symbol) Fail(tok_.Line, path_, "list element expected");
      v.List.push_back(ParseValue(depth + 1));
    }
    Advance();
    return v;
  }

  TDescValue ParseCollection(TDescValue v, int depth) {
    if (depth > kMaxDepth) Fail(tok_.Line, path_, "collections nested too deep");
    v.Kind = TValueKind::Collection;
    Advance();
    const std::string collection = path_;
    while (!IsSymbol('>')) {
      if (tok_.Kind == Tok::End) Fail(v.Line, collection, "collection has no '>'");
      if (!IsKeyword("item")) Fail(tok_.Line, collection, "'item' or '>' expected");
      TDescItem item;
      item.Line = tok_.Line;
      Advance();
      // Item properties get indexed paths, such as Columns[0].Width, for error messages.
      const std::string prefix = collection + "[" + std::to_string(v.Items.size()) + "].";
      for (;;) {
        // The item's own path has no trailing dot, for example Columns[0].
        path_ = prefix.substr(0, prefix.size() - 1);
        if (tok_.Kind == Tok::End) Fail(item.Line, path_, "item has no 'end'");
        if (IsKeyword("end")) {
          Advance();
          break;
        }
        item.Properties.push_back(ParseProperty(prefix, depth + 1));
      }
      v.Items.push_back(std::move(item));
    }
    path_ = collection;
    Advance();
    return v;
  }

  // "{" hexadecimal digits, blanks and line breaks allowed between them, "}".
  // Read straight from the text: digits are not tokens.
  TDescValue ParseBinary(TDescValue v) {
    v.Kind = TValueKind::Binary;
    // high holds the first digit of a pair until its second arrives: "{0A FF}" gives the two bytes
    // 0x0A and 0xFF, while "{ABC}" fails as odd.
    int high = -1;
    for (;;) {
      if (pos_ >= text_.size()) Fail(v.Line, path_, "binary value has no '}'");
      const char c = text_[pos_++];
      if (c == '}') break;
      if (c == '\n') ++line_;
      if (static_cast<unsigned char>(c) <= ' ') continue;
      const int d = HexValue(c);
      if (d < 0) Fail(line_, path_, "hexadecimal digit expected in binary value");
      if (high < 0) {
        high = d;
      } else {
        v.Bytes.push_back(static_cast<uint8_t>(high * 16 + d));
        high = -1;
      }
    }
    if (high >= 0) Fail(v.Line, path_, "odd number of hexadecimal digits in binary value");
    // Tokenizing resumes after the '}' that the loop consumed.
    Advance();
    return v;
  }

  std::string_view text_;
  // Held by reference: the caller's string must outlive the parser, as it does for the single call
  // inside ParseDescription.
  const std::string& source_;
  size_t pos_ = 0;
  int line_ = 1;
  Token tok_;
  // Names the object, property or item being parsed, and is used in error messages.
  std::string path_;
};

}  // namespace

TDescObject ParseDescription(std::string_view text, const std::string& source) {
  return Parser(text, source).Parse();
}

}  // namespace vcl
