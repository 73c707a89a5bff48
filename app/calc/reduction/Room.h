#pragma once

// Memory the passes reuse: every fault of a calculation runs the passes
// again over lists of about the same size, and asking for their working
// memory anew each time cost more than the work. What is kept: vectors
// given back by earlier passes of the same thread, in thread-local pools.
// Nothing in them is read before it is written again (a Room) or they come
// empty (a Borrowed) or all none (a KeyTable), so nothing needs telling.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace reduction {

// Room for data a pass writes before it reads, taken from what the thread's
// earlier passes gave back as they left it: it is only ever grown, so that
// the elements made once are not made again for every pass.
template <class T> class Room : public std::vector<T> {
public:
    Room() : Room(false) {}
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    ~Room() {
        // Short of memory for the pool's own slot, the vector is freed
        // instead of kept: a destructor must not throw.
        try {
            Pool(m_emptied).push_back(std::move(static_cast<std::vector<T>&>(*this)));
        } catch (const std::bad_alloc&) {
        }
    }
    // At least count elements, their values whatever they were.
    void Grow(size_t count) {
        if (this->size() < count)
            this->resize(count);
    }

protected:
    // Rooms emptied for their use come from a pool of their own: given
    // back short, they would leave a room's Grow to make their elements
    // anew (zeroed) every time.
    explicit Room(bool emptied) : m_emptied(emptied) {
        std::vector<std::vector<T>>& pool = Pool(emptied);
        if (!pool.empty()) {
            static_cast<std::vector<T>&>(*this) = std::move(pool.back());
            pool.pop_back();
        }
    }

private:
    static std::vector<std::vector<T>>& Pool(bool emptied) {
        thread_local std::vector<std::vector<T>> pools[2];
        return pools[emptied ? 1 : 0];
    }
    const bool m_emptied;
};

// A vector for the working data of one pass, taken from those the thread's
// earlier passes gave back (with the room they grew to), and given back when
// the pass ends: the passes run for every fault, and would otherwise ask
// for their memory anew every time. It comes empty.
template <class T> class Borrowed : public Room<T> {
public:
    Borrowed() : Room<T>(true) { this->clear(); }
    Borrowed(size_t count, const T& value) : Room<T>(true) { this->assign(count, value); }
    explicit Borrowed(const std::vector<T>& from) : Room<T>(true) {
        this->assign(from.begin(), from.end());
    }
};

// The edges' numbers by the place of their keys in a range, none (-1) in
// every place not set: taken from those the thread's indexes gave back (all
// none again), so that a table needs no filling; giving it back clears only
// the places that were set.
class KeyTable {
public:
    KeyTable() = default;
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;
    ~KeyTable() { Release(); }
    // Room for the places below size, all none; where they start.
    const int32_t* Take(size_t size) {
        std::vector<std::vector<int32_t>>& pool = Pool();
        if (!pool.empty()) {
            m_places.swap(pool.back());
            pool.pop_back();
        }
        if (m_places.size() < size)
            m_places.resize(size, -1);
        return m_places.data();
    }
    // The number goes to a place that had none; the numbers come in order
    // from 0, so the number's place is kept by number.
    void Set(size_t at, int32_t slot) {
        if (m_count == m_set.size())
            m_set.Grow(2 * m_count + 16);
        m_set[m_count++] = at;
        m_places[at] = slot;
    }
    size_t PlaceOf(size_t slot) const { return m_set[slot]; }
    // For a build that sets the places itself: the table to write in, and
    // room for the places set by number, made before the first is set (a
    // table given back must be none again everywhere).
    int32_t* Open(size_t most, size_t** set) {
        m_set.Grow(m_count + most);
        *set = m_set.data() + m_count;
        return m_places.data();
    }
    // The build set the next count numbers.
    void Opened(size_t count) { m_count += count; }
    // Every place set is none again, and the table goes back to the pool
    // (or is freed, short of memory for the pool's own slot).
    void Release() {
        for (size_t i = 0; i < m_count; ++i)
            m_places[m_set[i]] = -1;
        m_count = 0;
        if (m_places.empty())
            return;
        try {
            std::vector<std::vector<int32_t>>& pool = Pool();
            pool.emplace_back();
            pool.back().swap(m_places);
        } catch (const std::bad_alloc&) {
            std::vector<int32_t>().swap(m_places);
        }
    }

private:
    static std::vector<std::vector<int32_t>>& Pool() {
        thread_local std::vector<std::vector<int32_t>> pool;
        return pool;
    }
    std::vector<int32_t> m_places;
    Room<size_t> m_set; // by number: the place set, written before read
    size_t m_count = 0; // how many set
};

} // namespace reduction
