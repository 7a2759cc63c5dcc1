// String lists. TStrings is the abstract list (text, comma text, name=value
// pairs, objects); TStringList keeps the strings, optionally sorted without
// regard to letter case. Descriptions hold a list as "Name.Strings = ( ... )".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Persistent.h"

namespace vcl {

class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)
  TStrings() = default;

  virtual int32_t Count() const = 0;
  virtual const std::string& Get(int32_t index) const = 0;
  virtual void Put(int32_t index, const std::string& s);
  virtual TObject* GetObject(int32_t index) const = 0;
  virtual void PutObject(int32_t index, TObject* object) = 0;
  virtual void Insert(int32_t index, const std::string& s) = 0;
  virtual void Delete(int32_t index) = 0;
  virtual void Clear() = 0;
  // Returns the index the string went to.
  virtual int32_t Add(const std::string& s);
  int32_t AddObject(const std::string& s, TObject* object);
  // First index of the string, letter case ignored; -1 when none.
  virtual int32_t IndexOf(std::string_view s) const;
  int32_t IndexOfName(std::string_view name) const;
  int32_t IndexOfObject(const TObject* object) const;
  void Move(int32_t from, int32_t to);
  void AddStrings(const TStrings& other);
  const std::string& operator[](int32_t index) const { return Get(index); }

  // Lines joined with CR LF (each followed by one); setting splits at CR, LF
  // or CR LF.
  std::string Text() const;
  void SetText(std::string_view text);
  // Items separated by commas; items with blanks, commas or quotes are
  // double-quoted ("" for a quote). Setting splits at commas and at blanks
  // outside quotes.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);
  // "name=value" lines.
  std::string Names(int32_t index) const;
  std::string ValueFromIndex(int32_t index) const;
  std::string Values(std::string_view name) const;
  // An empty value removes the line; a new name adds one.
  void SetValue(std::string_view name, const std::string& value);
  std::vector<std::string> ToVector() const;

  // Called after each change (and once at the end of an update).
  std::function<void(TStrings&)> OnChange;
  void BeginUpdate() { ++update_count_; }
  void EndUpdate();

  void DefineProperties(TFiler& filer) override;

 protected:
  void AssignFrom(const TPersistent& source) override;
  void Changed();

 private:
  int32_t update_count_ = 0;
  bool changed_while_updating_ = false;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)
  TStringList() = default;

  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
  const std::string& Get(int32_t index) const override;
  void Put(int32_t index, const std::string& s) override;
  TObject* GetObject(int32_t index) const override;
  void PutObject(int32_t index, TObject* object) override;
  // Raises EStringListError "Operation not allowed on sorted list" when sorted.
  void Insert(int32_t index, const std::string& s) override;
  void Delete(int32_t index) override;
  void Clear() override;
  // Sorted: to its place, subject to Duplicates (dupError raises
  // EStringListError "String list does not allow duplicates").
  int32_t Add(const std::string& s) override;
  int32_t IndexOf(std::string_view s) const override;
  // Binary search of a sorted list: true when found; index is where the
  // string is or would go.
  bool Find(std::string_view s, int32_t& index) const;
  // Case-insensitive order (CompareText), stable among equal strings.
  void Sort();

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }

 private:
  struct Item {
    std::string String;
    TObject* Object = nullptr;
  };
  void Check(int32_t index) const;
  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace vcl
