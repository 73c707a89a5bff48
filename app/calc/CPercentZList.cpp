#include "CPercentZList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <utility>

CPercentZList CPercentZList::MakeWorkingCopy() const {
    CPercentZList copy;
    copy.m_nodes = m_nodes;
    return copy;
}

CPercentZList::Block::Block(size_t size)
    : nodes(std::allocator<CPercentZ>().allocate(size)), room(size) {}

CPercentZList::Block::Block(Block&& other) noexcept
    : nodes(other.nodes), room(other.room), made(other.made) {
    other.nodes = nullptr;
    other.room = 0;
    other.made = 0;
}

CPercentZList::Block::~Block() {
    if (!nodes)
        return;
    // Each node was made a CPercentZ, nothing derived: its destructor is
    // called as such, not through the table of each.
    for (size_t k = 0; k < made; ++k)
        nodes[k].CPercentZ::~CPercentZ();
    std::allocator<CPercentZ>().deallocate(nodes, room);
}

namespace {

// A node as made: copied rather than constructed, a copy of a known size
// being a few moves where the zeroing constructor is a string store that
// takes longer to start than to run.
const CPercentZ kMade;

} // namespace

CPercentZ* CPercentZList::DoAddNew() {
    return DoAddNew(kMade);
}

CPercentZ* CPercentZList::DoAddNew(const CPercentZ& from) {
    if (m_blocks.empty() || m_blocks.back().made == m_blocks.back().room) {
        // 16, 32, 64 ... nodes of room, at most 16384.
        const size_t size = size_t{16} << std::min<size_t>(m_blocks.size(), 10);
        m_blocks.emplace_back(size);
        // The entries grow with the room, not one by one.
        m_nodes.reserve(m_nodes.size() + m_blocks.back().room);
    }
    Block& block = m_blocks.back();
    CPercentZ* node = ::new (static_cast<void*>(block.nodes + block.made)) CPercentZ(from);
    ++block.made;
    m_nodes.push_back(node);
    return node;
}

void CPercentZList::DoAddNewApart(const std::vector<CPercentZ>& from) {
    for (const CPercentZ& node : from)
        DoAddNew(node);
}

void CPercentZList::DoReserve(size_t count) {
    if (!m_blocks.empty() || count <= 16)
        return;
    m_blocks.emplace_back(std::min<size_t>(count, 16384));
    m_nodes.reserve(m_nodes.size() + m_blocks.back().room);
}

bool CPercentZList::Remove(const CPercentZ* node) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it == m_nodes.end())
        return false;
    m_nodes.erase(it);
    return true;
}

bool CPercentZList::Contains(const CPercentZ* node) const {
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

bool CPercentZList::Owns(const CPercentZ* node) const {
    const std::less<const CPercentZ*> before;
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](const Block& block) {
        return !before(node, block.nodes) && before(node, block.nodes + block.made);
    });
}
