#pragma once

// A DXF drawing read back by a strict reader (the distribution's ezdxf), and
// the boxes its texts take: each line as high as its letters and as wide as
// its characters at one letter height each, which no usual DXF font passes,
// aligned as the file says.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

// The interpreter that has the distribution's ezdxf, if any.
inline QString EzdxfPython() {
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {"-c", "import ezdxf"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

struct Entity {
    std::string type, layer;
    std::string linetype;                          // polylines
    std::vector<std::pair<double, double>> points; // polyline vertices; a text's insert
    // Texts: height, text, horizontal justification (0 left, 1 centre, 2
    // right) with its alignment point, rotation in degrees.
    double height = 0.0;
    std::string text;
    int halign = 0;
    double alignX = 0.0, alignY = 0.0;
    double rotation = 0.0;
};

struct Drawing {
    int auditErrors = -1;
    std::vector<std::string> layers;
    std::vector<Entity> entities; // the model space in file order
};

inline Drawing Read(const QString& python, const std::string& path) {
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(doc.audit().errors))
for layer in doc.layers:
    print("LAYER", layer.dxf.name)
for e in doc.modelspace():
    t = e.dxftype()
    if t == "POLYLINE":
        print("POLYLINE", e.dxf.layer, e.dxf.linetype)
        for v in e.vertices:
            print("V %.5f %.5f" % (v.dxf.location.x, v.dxf.location.y))
    elif t == "TEXT":
        a = e.dxf.align_point if e.dxf.hasattr("align_point") else e.dxf.insert
        print("TEXT", e.dxf.layer, "%.3f %.5f %.5f %d %.5f %.5f %.3f" % (e.dxf.height,
              e.dxf.insert.x, e.dxf.insert.y, e.dxf.halign, a.x, a.y, e.dxf.rotation))
        print("T " + e.dxf.text)
    else:
        print(t, e.dxf.layer)
)";
    QProcess p;
    p.start(python, {"-c", script, QString::fromStdString(path)});
    Drawing read;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return read;
    }
    std::istringstream out(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "AUDIT") {
            words >> read.auditErrors;
        } else if (head == "LAYER") {
            std::string name;
            words >> name;
            read.layers.push_back(name);
        } else if (head == "V") {
            double x = 0, y = 0;
            words >> x >> y;
            read.entities.back().points.emplace_back(x, y);
        } else if (head == "T") {
            read.entities.back().text = line.substr(2);
        } else {
            Entity e;
            e.type = head;
            words >> e.layer;
            if (head == "POLYLINE")
                words >> e.linetype;
            if (head == "TEXT") {
                double x = 0, y = 0;
                words >> e.height >> x >> y >> e.halign >> e.alignX >> e.alignY >> e.rotation;
                e.points.emplace_back(x, y);
            }
            read.entities.push_back(e);
        }
    }
    return read;
}

// A box in mm, y upward.
struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
};

inline bool Meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The box of a text line that is not turned: its letters from the base line
// up, its characters one letter height wide each (a font's characters are
// narrower), or the fraction of it given.
inline Box TextBox(const Entity& e, double widthFactor = 1.0) {
    const double width = widthFactor * e.height * static_cast<double>(e.text.size());
    double left = e.points[0].first;
    if (e.halign == 1)
        left = e.alignX - width / 2;
    else if (e.halign == 2)
        left = e.alignX - width;
    const double base = e.halign == 0 ? e.points[0].second : e.alignY;
    return {left, base, left + width, base + e.height};
}

inline double FromPointToBox(double x, double y, const Box& b) {
    const double dx = std::max({b.left - x, 0.0, x - b.right});
    const double dy = std::max({b.bottom - y, 0.0, y - b.top});
    return std::hypot(dx, dy);
}

// The shortest distance between a box and a segment (0 when they meet).
inline double FromSegmentToBox(std::pair<double, double> a, std::pair<double, double> b,
                               const Box& box) {
    // Sampled finely along the segment: exact enough for a few millimetres.
    const double length = std::hypot(b.first - a.first, b.second - a.second);
    const int steps = std::max(1, static_cast<int>(length / 0.05));
    double best = 1e300;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        best = std::min(best, FromPointToBox(a.first + t * (b.first - a.first),
                                             a.second + t * (b.second - a.second), box));
    }
    return best;
}

} // namespace dxftest
