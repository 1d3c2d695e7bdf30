#pragma once

#include <cairo.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class FrameLibrary;
class WidgetFonts;

// Draws a widget layout file (`*.ExportJson`) with Cairo the way the game's widget layer shows
// it: panels with their colours and frames, picture widgets at their pictures' sizes or
// stretched, labels with their shadows, atlas labels, sliders and loading bars cut at their
// percent. Screens change a layout in code before they show it; the preview does the same
// through the overrides below, looked up by widget name.
class LayoutPainter {
public:
    // Draws in a widget's own space: y up, origin at its lower-left corner, `w` x `h` its size.
    using Extra = std::function<void(cairo_t* cr, double w, double h)>;
    // One widget of the file, as read.
    struct Node;

    LayoutPainter(FrameLibrary& library, const WidgetFonts& fonts);
    ~LayoutPainter();
    LayoutPainter(const LayoutPainter&) = delete;
    LayoutPainter& operator=(const LayoutPainter&) = delete;

    // Reads the layout (relative to the asset folder); false when it is missing or broken.
    bool load(const std::string& layoutFile);

    void setVisible(const std::string& name, bool visible);
    void setText(const std::string& name, const std::string& text);
    void setPercent(const std::string& name, int percent);
    void setPressed(const std::string& name);
    // An image widget's picture set in code, from a frame of the loaded atlases.
    void setImageFrame(const std::string& name, const std::string& frame);
    // A node the screen adds as a child of the widget, drawn among its children by z-order.
    void addChild(const std::string& parent, int z, Extra draw);

    // Draws the whole layout over a 1280 x 720 y-down picture.
    void paint(cairo_t* cr);

    // A label as the widget layer draws one, in a y-up space with its anchor at (x, y).
    void drawLabel(cairo_t* cr, const std::string& text, double size, bool bold, unsigned rgb,
                   double x, double y, double ax = 0.5, double ay = 0.5);

    // Places a surface in a y-up space with its anchor at (x, y).
    static void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double ax = 0.5,
                      double ay = 0.5, double scale = 1.0, double rotationDeg = 0.0,
                      double alpha = 1.0);

private:
    void paintNode(cairo_t* cr, const Node& node);
    void paintContent(cairo_t* cr, const Node& node, double w, double h);
    // The natural size of a widget: its picture's, or its text's.
    bool naturalSize(cairo_t* cr, const Node& node, double& w, double& h);
    cairo_surface_t* surfaceOf(const std::string& picture);
    void textSize(cairo_t* cr, const std::string& text, double size, bool bold, double& w,
                  double& h);
    void drawText(cairo_t* cr, const std::string& text, double size, bool bold, bool shadow,
                  const double rgba[4], double w, double h);

    FrameLibrary& library;
    const WidgetFonts& fonts;
    std::unique_ptr<Node> root;
    std::map<std::string, bool> visible;
    std::map<std::string, std::string> texts;
    std::map<std::string, int> percents;
    std::map<std::string, std::string> imageFrames;
    std::map<std::string, std::vector<std::pair<int, Extra>>> extras;
    std::string pressed;
};

} // namespace assetgen
