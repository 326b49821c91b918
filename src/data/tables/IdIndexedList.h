#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvale {

// A table of shared records (each with an int32 `ID`) that finds an entry by ID without a scan.
// It reads and writes like the vector it wraps. The index is built by the first look-up after a
// change; every way to change the list, or to reach it or an entry for writing, marks the index
// stale, so a table that is refilled or edited is never looked up through an old index. When IDs
// repeat, the first entry in list order wins; absent entries are never found.
//
// An entry's ID changed through a pointer kept elsewhere is caught when the look-up lands on it;
// to find an entry under its new ID, call MarkChanged().
template <class T>
class IdIndexedList {
public:
    using value_type = std::shared_ptr<T>;
    using Vector = std::vector<value_type>;
    using iterator = typename Vector::iterator;
    using const_iterator = typename Vector::const_iterator;
    using size_type = typename Vector::size_type;

    IdIndexedList() = default;
    IdIndexedList(std::initializer_list<value_type> entries) : entries_(entries) {}
    IdIndexedList(Vector entries) : entries_(std::move(entries)) {}
    IdIndexedList(const IdIndexedList& other) : entries_(other.entries_) {}
    IdIndexedList(IdIndexedList&& other) noexcept : entries_(std::move(other.entries_)) {
        other.MarkChanged();
    }
    IdIndexedList& operator=(const IdIndexedList& other) {
        if (this != &other) Assign(other.entries_);
        return *this;
    }
    IdIndexedList& operator=(IdIndexedList&& other) noexcept {
        if (this != &other) {
            Assign(std::move(other.entries_));
            other.MarkChanged();
        }
        return *this;
    }
    IdIndexedList& operator=(std::initializer_list<value_type> entries) {
        Assign(Vector(entries));
        return *this;
    }
    IdIndexedList& operator=(Vector entries) {
        Assign(std::move(entries));
        return *this;
    }

    // The first present entry whose ID is `id`; none when there is none.
    value_type Find(int32_t id) const {
        if (stale_) Rebuild();
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto it = index_.find(id);
            if (it == index_.end()) return nullptr;
            const value_type& entry = entries_[it->second];
            if (entry && entry->ID == id) return entry;
            Rebuild();  // an entry's ID changed behind the table's back
        }
        return nullptr;
    }

    // Call after changing an entry's ID through a pointer held outside the table.
    void MarkChanged() const { stale_ = true; }

    // Reading
    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }
    const value_type& operator[](size_type i) const { return entries_[i]; }
    const value_type& at(size_type i) const { return entries_.at(i); }
    const value_type& front() const { return entries_.front(); }
    const value_type& back() const { return entries_.back(); }
    const Vector& entries() const { return entries_; }
    operator const Vector&() const { return entries_; }

    // Writing: everything below marks the index stale.
    iterator begin() { return Edit().begin(); }
    iterator end() { return Edit().end(); }
    value_type& operator[](size_type i) { return Edit()[i]; }
    value_type& at(size_type i) { return Edit().at(i); }
    value_type& front() { return Edit().front(); }
    value_type& back() { return Edit().back(); }
    void push_back(value_type entry) { Edit().push_back(std::move(entry)); }
    template <class... A>
    value_type& emplace_back(A&&... args) {
        return Edit().emplace_back(std::forward<A>(args)...);
    }
    template <class... A>
    iterator insert(const_iterator at, A&&... args) {
        return Edit().insert(at, std::forward<A>(args)...);
    }
    iterator erase(const_iterator at) { return Edit().erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return Edit().erase(first, last); }
    void pop_back() { Edit().pop_back(); }
    void clear() { Edit().clear(); }
    void resize(size_type n) { Edit().resize(n); }
    void reserve(size_type n) { entries_.reserve(n); }
    // For code written against the plain vector (the content loader fills it this way).
    Vector& entries() { return Edit(); }
    operator Vector&() { return Edit(); }

    friend bool operator==(const IdIndexedList& a, const IdIndexedList& b) {
        return a.entries_ == b.entries_;
    }

private:
    Vector& Edit() {
        stale_ = true;
        return entries_;
    }

    void Assign(Vector entries) {
        entries_ = std::move(entries);
        stale_ = true;
    }

    void Rebuild() const {
        index_.clear();
        index_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]) index_.try_emplace(entries_[i]->ID, i);  // keeps the first of a repeated ID
        stale_ = false;
    }

    Vector entries_;
    mutable std::unordered_map<int32_t, size_t> index_;
    mutable bool stale_ = true;
};

}  // namespace Quorvale
