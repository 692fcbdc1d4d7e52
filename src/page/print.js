// Paper: the handout says which step its picture shows. The style sheet
// decides what else is printed.

function setUpPrint() {
  window.addEventListener("beforeprint", () => {
    drawWholePicture(); // the groups out of sight are drawn in slices, and may wait
    document.getElementById("printed-step").textContent =
      fill(words.page.printed, { step: page.step, total: runSteps().length, sentence: shownSentence() });
  });
}
