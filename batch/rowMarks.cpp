#include "batch/rowMarks.h"

#include "engine/statusMarks.h"

namespace mailora {

namespace {

PostcodeWrite writePostcode(SheetHost& host, Cell cell, const Text& postcode, const Text& former) {
    if (former.empty()) {
        host.setValue(cell, postcode);
        return PostcodeWrite::found;
    }
    if (postcode == former) return PostcodeWrite::confirmed;
    host.setValue(cell, postcode);
    // The former postcode heads the note; a note of the user's stays below it, an earlier former
    // postcode and the hand-choice mark go.
    Text kept = host.comment(cell);
    // Only the first line goes: a former-postcode line followed by the user's text leaves the
    // user's text, while a note without a line break is dropped whole.
    if (kept.starts_with(formerPostcodeNote)) {
        const size_t end = kept.find(u'\n');
        kept = end == Text::npos ? Text() : kept.substr(end + 1);
    }
    if (kept == handChoiceNote) kept.clear();
    host.setComment(cell, formerPostcodeNote + former + (kept.empty() ? Text() : u"\n" + kept));
    return PostcodeWrite::changed;
}

// A colourless list (CSV) keeps no notes: its status column tells the former postcode too.
Text withFormer(Text status, const Text& former) {
    return (status.empty() ? Text() : status + u" ") + formerPostcodeStatus + former;
}

// The book's name of a place the row writes in its current name, as the address cell's note,
// never over a note of the user's.
void noteBookName(SheetHost& host, Cell address, const Text& note) {
    const Text present = host.comment(address);
    const bool ours = present.empty() ||
                      (contains(present, bookNameNoteStem) && present.ends_with(bookNameNoteEnd));
    if (ours && present != note) host.setComment(address, note);
}

}  // namespace

void markTakenUp(SheetHost& host, const SheetLayout& layout, int row) {
    host.clearContents({layout.status, row});
    host.select({layout.address, row});
    host.setColorIndex({layout.address, row}, mark::takenUp);
}

PostcodeWrite writeRowOutcome(SheetHost& host, const SheetLayout& layout, int row,
                              const RowOutcome& outcome, const Text& former) {
    PostcodeWrite written = PostcodeWrite::none;
    const Cell postcode{layout.postcode, row};
    if (outcome.postcodeFound && !(outcome.approximate && !former.empty()))
        written = writePostcode(host, postcode, outcome.postcode, former);
    else if (outcome.clearPostcode && former.empty())
        host.clearContents(postcode);
    const bool statusNotes =
        written == PostcodeWrite::changed && layout.colourless && layout.status != noColumn;
    if (!outcome.addressNote.empty())
        noteBookName(host, {layout.address, row}, outcome.addressNote);
    if (outcome.mark != 0) {
        if (outcome.mark == mark::renamed) host.select({layout.address, row});
        host.setColorIndex({layout.address, row}, outcome.mark);
        host.setValue({layout.status, row},
                      statusNotes ? withFormer(outcome.status, former) : outcome.status);
    } else if (statusNotes) {
        host.setValue({layout.status, row}, withFormer({}, former));
    }
    return written;
}

PostcodeWrite writeServiceAnswer(SheetHost& host, const SheetLayout& layout,
                                 const ReplyRecord& answer, const Text& former) {
    const Cell address{layout.address, answer.row};
    const Cell postcode{layout.postcode, answer.row};
    host.select(address);
    if (answer.postcode == u"N") {
        if (former.empty()) host.clearContents(postcode);
        host.setColorIndex(address, mark::notFound);
        // Every yellow row says 6: a filter on the status column finds the rows the service
        // left, including the road-name ones the second pass does not take up again.
        if (layout.status != noColumn)
            host.setValue({layout.status, answer.row}, statusText(mark::notFound));
        return PostcodeWrite::none;
    }
    const PostcodeWrite written = writePostcode(host, postcode, answer.postcode, former);
    if (written == PostcodeWrite::changed && layout.colourless && layout.status != noColumn)
        host.setValue({layout.status, answer.row}, withFormer({}, former));
    return written;
}

void markUnanswered(SheetHost& host, const SheetLayout& layout, int row) {
    host.select({layout.address, row});
    host.setColorIndex({layout.address, row}, mark::unanswered);
    if (layout.status != noColumn)
        host.setValue({layout.status, row}, statusText(mark::unanswered));
}

void explainStatusHeading(SheetHost& host, const SheetLayout& layout) {
    if (layout.status == noColumn) return;
    const Cell heading{layout.status, layout.headingRow};
    const Text note = statusLegend();
    const Text present = host.comment(heading);
    // A note of the user's own stays; one of ours is brought up to date.
    const bool ours = present.empty() || present.starts_with(note.substr(0, note.find(u'\n')));
    // The test for ours rests on the legend's first line, so a note of ours whose later lines
    // differ is still recognised and rewritten; an equal one is left untouched.
    if (ours && present != note) host.setComment(heading, note);
}

}  // namespace mailora
