/*
 * Wraps a vector of unique_ptr so that loops and indexing see plain pointers. The view holds just
 * the address of the vector, and its iterators wrap the vector's own const iterators, so neither
 * may outlive it. Growing the vector can invalidate iterators already taken, while the view itself
 * follows the change. Constness covers the owners, not the objects: callers get T* and may change
 * what it points to.
 */
#pragma once
// A read-only view of a container of owning pointers that yields the raw,
// non-owning pointers: the owner keeps ownership, callers walk plain T*.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class T>
class PointerView {
public:
    using Owners = std::vector<std::unique_ptr<T>>;

    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        iterator() = default;
        explicit iterator(typename Owners::const_iterator at) : at_(at) {}

        // Returned by value, because the vector stores unique_ptr and holds no T* that a reference
        // could bind to.
        T* operator*() const { return at_->get(); }
        T* operator[](difference_type n) const { return at_[n].get(); }
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator old = *this; ++at_; return old; }
        iterator& operator--() { --at_; return *this; }
        iterator operator--(int) { iterator old = *this; --at_; return old; }
        iterator& operator+=(difference_type n) { at_ += n; return *this; }
        iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.at_ - b.at_; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.at_ <=> b.at_; }

    private:
        typename Owners::const_iterator at_{};
    };

    explicit PointerView(const Owners& owners) : owners_(&owners) {}

    iterator begin() const { return iterator(owners_->begin()); }
    iterator end() const { return iterator(owners_->end()); }
    std::size_t size() const { return owners_->size(); }
    bool empty() const { return owners_->empty(); }
    // Unchecked, like the vector's own operator[]: i must be below size().
    T* operator[](std::size_t i) const { return (*owners_)[i].get(); }

private:
    const Owners* owners_;
};
