#pragma once
// Playing a recorded picture back in the painter's own units. Qt plays a
// picture at the size it would have on the device's resolution, so that a
// picture recorded on the screen and played on a 1200-dots-an-inch PDF
// page comes out twelve and a half times as large; the reports and graphs
// place their pictures in the painter's units (a page's twips, a graph's
// pixels) and undo that scale here.

class QPainter;
class QPicture;

namespace PicturePlayback {

// Draws the picture with its coordinates taken as the painter's, whatever
// the resolution of the device the painter draws on.
void Play(QPainter& painter, const QPicture& picture);

}  // namespace PicturePlayback
