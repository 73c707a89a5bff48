#pragma once

// Which junctions the series pass (and the junction preparation) must look
// at again. A junction the pass could not change stays unchangeable until
// a node along the columns its searches looked at changes: the index of
// edges tells the watch of every change (EdgeIndex::OnChange), the watch
// asks the junctions waiting there, and the queue gives them back in the
// list's order, the order a scan from the head after every change would
// meet them in. The index records what each search looked at into the
// look log while asked to (EdgeIndex::Record).

#include "app/calc/reduction/Room.h"
#include "app/calc/reduction/Rules.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace reduction {

// The junctions asked to be looked at, the first in the list's order first;
// each place is in it at most once. A bit for each place: the first asked
// is the lowest bit set, searched for from the lowest word that may hold
// one (a heap would cost a look more than the look's own searches).
class AskQueue {
public:
    explicit AskQueue(size_t places) : m_words((places + 63) / 64, 0) {}
    // Takes the first place asked out, into seq; false when none is.
    bool Take(size_t* seq) {
        while (m_low < m_words.size() && m_words[m_low] == 0)
            ++m_low;
        if (m_low == m_words.size())
            return false;
        *seq = 64 * m_low + static_cast<size_t>(std::countr_zero(m_words[m_low]));
        m_words[m_low] &= m_words[m_low] - 1;
        return true;
    }
    void push(size_t seq) {
        m_words[seq / 64] |= uint64_t{1} << (seq % 64);
        m_low = std::min(m_low, seq / 64);
    }

private:
    Borrowed<uint64_t> m_words;
    size_t m_low = 0; // no word below holds a place
};

// An edge a search looked along, and the columns it looked at there.
struct Looked {
    int32_t edge;
    Span span;
};

// The looks of one junction's searches, in room that stays from one
// junction, and one pass, to the next.
class LookLog : public Room<Looked> {
public:
    void clear() { m_count = 0; }
    void push_back(const Looked& look) {
        if (m_count == size())
            Grow(2 * m_count + 16);
        (*this)[m_count++] = look;
    }
    const Looked* begin() const { return data(); }
    const Looked* end() const { return data() + m_count; }

private:
    size_t m_count = 0;
};

// The junctions waiting on each edge: lists threaded through one array,
// so that a watch costs no allocation of its own.
class EdgeWatch {
public:
    EdgeWatch(size_t edges, size_t nodes, AskQueue& asked)
        : m_head(edges, -1), m_round(nodes, 0), m_asked(asked) {}
    void Ask(size_t seq) { m_asked.push(seq); }
    // The junction is looked at again: what it waited on before gives way
    // to what it waits on after this look.
    uint32_t Renew(size_t seq) { return ++m_round[seq]; }
    // The junction, in the round given, waits on the nodes of the edge
    // within the columns.
    void Watch(int32_t edge, const Span& span, size_t seq, uint32_t round) {
        const auto e = static_cast<size_t>(edge);
        if (e >= m_head.size())
            m_head.resize(e + 1, -1);
        const Link link{m_head[e], static_cast<uint32_t>(seq), round, span};
        int32_t at = m_free;
        if (at >= 0) {
            m_free = m_links[static_cast<size_t>(at)].next;
            m_links[static_cast<size_t>(at)] = link;
        } else {
            at = static_cast<int32_t>(m_links.size());
            m_links.push_back(link);
        }
        m_head[e] = at;
    }
    // Every junction waiting on the edge within columns the node that
    // changed there stands in, since its last look, is asked again and
    // waits there no more; the others wait on.
    void Fire(int32_t edge, const Span& span) {
        const auto e = static_cast<size_t>(edge);
        if (e >= m_head.size())
            return;
        int32_t* from = &m_head[e];
        for (int32_t i = *from; i >= 0;) {
            Link& link = m_links[static_cast<size_t>(i)];
            const int32_t next = link.next;
            const bool current = link.round == m_round[link.seq];
            if (current && !Meet(link.span, span)) {
                from = &link.next;
            } else {
                if (current)
                    Ask(link.seq);
                *from = next;
                link.next = m_free;
                m_free = i;
            }
            i = next;
        }
    }

private:
    struct Link {
        int32_t next;
        uint32_t seq;
        uint32_t round;
        Span span;
    };
    Borrowed<int32_t> m_head;
    Borrowed<Link> m_links;
    int32_t m_free = -1;        // links fired, for reuse
    Borrowed<uint32_t> m_round; // by junction: how many looks so far
    AskQueue& m_asked;
};

// The junction at the place, which could not change, waits on what its
// searches looked at: one wait for each look. Looks along one edge are
// not joined into runs first: a change asks the junction again when it
// meets any of them, which is when it meets their union, and the queue
// of asked junctions gives them back in the list's order whatever the
// order they were asked in. Sorting the few looks cost more than the
// waits it saved (they seldom share an edge).
inline void WaitOnLooked(EdgeWatch& watch, const LookLog& looked, size_t seq) {
    const uint32_t round = watch.Renew(seq);
    for (const Looked& l : looked)
        watch.Watch(l.edge, l.span, seq, round);
}

} // namespace reduction
