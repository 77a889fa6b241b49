#pragma once
// After a change of the colour bar's colours or levels: the colour table is
// rebuilt from the colour bar, every shown data set takes it, and the view
// is redrawn.
class CTqDocument;

void RecolourShownFiles(CTqDocument& document);
