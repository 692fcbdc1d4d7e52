// Zoom and pan. The picture is a canvas in a frame: zooming sizes the
// canvas (the layers' viewBox is the whole picture, always), panning
// scrolls the frame. So a step that follows the search only scrolls, and
// lays out nothing. A picture too large to read whole opens at its natural
// size, at the top around the root. Where a vertex's text would be too
// small to read, the picture is marked "far" and its texts are not drawn;
// where its circles would be a few pixels wide, its vertices are dots
// (looks.js), and a click or the focus zooms in. The view jumps; it never
// glides. The camera is page.camera.

// The camera over the picture's frame and canvas. Where the frame is
// scrolled is kept here: reading it from the frame after a step has
// changed the page would lay the page out there and then. It shows
// nothing until the page opens its first drawing (frameLayout).
class Camera {
  constructor(picture, canvas) {
    this.picture = picture;
    this.canvas = canvas;
    this.scale = 0; // pixels per unit of the picture
    this.whole = { width: page.positions.width, height: page.positions.height };
    this.frame = { width: picture.clientWidth, height: picture.clientHeight };
    this.scroll = { left: 0, top: 0 };
    this.scrolling = false; // the frame is to be scrolled to this.scroll
  }

  // Shows the picture at scale about centre, as far as the canvas reaches.
  show(scale, centre) {
    if (scale !== this.scale) this.resize(scale);
    const { whole, frame, scroll } = this;
    scroll.left = Math.max(0, Math.min(centre.x * scale - frame.width / 2, whole.width * scale - frame.width));
    scroll.top = Math.max(0, Math.min(centre.y * scale - frame.height / 2, whole.height * scale - frame.height));
    this.scrollFrame();
    drawPicture(); // what comes into sight
  }

  // Scrolls the frame to this.scroll once the task has made its changes:
  // a scroll lays the page out there and then, which would lay it out
  // twice in a frame when the picture changes after it.
  scrollFrame() {
    if (this.scrolling) return;
    this.scrolling = true;
    queueMicrotask(() => {
      this.scrolling = false;
      this.picture.scrollLeft = this.scroll.left;
      this.picture.scrollTop = this.scroll.top;
    });
  }

  resize(scale) {
    this.scale = scale;
    const width = this.whole.width * scale, height = this.whole.height * scale;
    const { style } = this.canvas;
    style.width = `${width}px`;
    style.height = `${height}px`;
    style.left = `${Math.max(0, (this.frame.width - width) / 2)}px`;
    style.top = `${Math.max(0, (this.frame.height - height) / 2)}px`;
    this.picture.classList.toggle("far", scale < 0.45);
    if (isTinyAt(scale)) startDots();
    else stopDots();
    setAttribute(this.picture, "tabindex", page.view.dots !== null ? "0" : null);
    setAttribute(this.picture, "aria-label", page.view.dots !== null ? fill(words.picture.dots) : null);
  }

  fitScale() {
    return Math.min(this.frame.width / this.whole.width, this.frame.height / this.whole.height);
  }

  fit() {
    this.show(this.fitScale(), { x: this.whole.width / 2, y: this.whole.height / 2 });
  }

  zoom(factor, point) {
    const { x, y } = this.centre();
    this.show(this.scale / factor, { x: point.x - (point.x - x) * factor, y: point.y - (point.y - y) * factor });
  }

  isZoomedIn() {
    return this.scale > this.fitScale();
  }

  // The part of the picture in the frame, in its units: the frame may also
  // have been scrolled by a finger.
  visible() {
    const { scale, scroll, frame } = this;
    return { x: scroll.left / scale, y: scroll.top / scale, width: frame.width / scale, height: frame.height / scale };
  }

  centre() {
    const { x, y, width, height } = this.visible();
    return { x: x + width / 2, y: y + height / 2 };
  }

  // The part of the picture in sight and a quarter of a frame around it,
  // where the groups are drawn; none while the vertices are dots.
  sight(margin = 0.25) {
    if (page.view.dots !== null || this.scale === 0) return null;
    const { x, y, width, height } = this.visible();
    return { left: x - margin * width, top: y - margin * height,
      right: x + (1 + margin) * width, bottom: y + (1 + margin) * height };
  }

  // Frames another layout of the picture, of its own size.
  frameLayout(layout) {
    this.whole = { width: layout.width, height: layout.height };
    this.scale = 0;
    this.openReadable();
  }

  // The whole picture, where it can be read so; else its natural size
  // around the root. The scale is chosen before anything is shown: showing
  // the whole first would turn a large picture's vertices to dots and back,
  // restyling all of it twice.
  openReadable() {
    const scale = this.fitScale();
    if (this.frame.width === 0 || scale >= 0.6) {
      this.fit();
      return;
    }
    const root = page.run === null ? null : page.positions.get(page.run.root);
    this.show(1, { x: root ? root.x : this.whole.width / 2, y: this.frame.height / 2 });
  }
}

// The part of the canvas in sight (Camera.sight), or all of it before the camera is set up.
function sightOf(margin) {
  if (page.camera) return page.camera.sight(margin);
  return { left: -Infinity, top: -Infinity, right: Infinity, bottom: Infinity };
}

function setUpZoom() {
  const picture = document.getElementById("picture");
  const canvas = document.getElementById("canvas");
  const camera = new Camera(picture, canvas);
  let drawing = false;
  picture.addEventListener("scroll", () => {
    camera.scroll.left = picture.scrollLeft;
    camera.scroll.top = picture.scrollTop;
    // What comes into sight is drawn before the frame shows it.
    if (drawing) return;
    drawing = true;
    requestAnimationFrame(() => {
      drawing = false;
      drawPicture();
    });
  }, { passive: true });
  setUpZoomControls(picture, canvas, camera);
  setUpDrag(picture, camera);
  new ResizeObserver(() => {
    if (camera.scale === 0) return; // nothing is shown yet
    const { scale } = camera, centre = camera.centre();
    camera.frame = { width: picture.clientWidth, height: picture.clientHeight };
    camera.scale = 0;
    camera.show(scale, centre);
  }).observe(picture);
  page.camera = camera;
}

// The buttons zoom about the centre, the wheel about the pointer.
function setUpZoomControls(picture, canvas, camera) {
  on("zoom-in", "click", () => camera.zoom(1 / 1.5, camera.centre()));
  on("zoom-out", "click", () => camera.zoom(1.5, camera.centre()));
  on("zoom-fit", "click", () => camera.fit());
  picture.addEventListener("wheel", (event) => {
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    const point = { x: (event.clientX - box.left) / camera.scale, y: (event.clientY - box.top) / camera.scale };
    camera.zoom(event.deltaY > 0 ? 1.2 : 1 / 1.2, point);
  }, { passive: false });
}

// Brings point into the view, where it is not well inside it; where the
// vertices are dots, it zooms in to the natural size there.
function reveal(point) {
  const camera = page.camera;
  if (!camera || !point) return;
  if (page.view.dots !== null) {
    camera.show(1, point);
    return;
  }
  const { x, y, width, height } = camera.visible();
  const margin = Math.min(width, height) / 10;
  const inside = point.x >= x + margin && point.x <= x + width - margin &&
    point.y >= y + margin && point.y <= y + height - margin;
  if (!inside) camera.show(camera.scale, point);
}

// While zoomed in, the view moves to the vertex where the search stands
// whenever that vertex leaves it.
function follow(vertex) {
  if (page.camera && page.camera.isZoomedIn()) reveal(page.positions.get(vertex));
}

// A mouse's press that moves more than a few pixels drags the view; a
// shorter one is a click. The pointer is captured only once dragging
// starts, so that a click still reaches the vertex under it. A finger
// scrolls the frame as it scrolls any box.
function setUpDrag(picture, camera) {
  let start = null;
  picture.addEventListener("pointerdown", (event) => {
    page.dragged = false;
    if (event.pointerType !== "mouse") return;
    start = { x: event.clientX, y: event.clientY, centre: camera.centre(), id: event.pointerId };
  });
  picture.addEventListener("pointermove", (event) => {
    if (start === null || event.pointerId !== start.id) return;
    const dx = event.clientX - start.x, dy = event.clientY - start.y;
    if (!page.dragged && Math.hypot(dx, dy) < 5) return;
    if (!page.dragged) {
      page.dragged = true;
      picture.setPointerCapture(event.pointerId);
      picture.classList.add("dragging");
    }
    camera.show(camera.scale, { x: start.centre.x - dx / camera.scale, y: start.centre.y - dy / camera.scale });
  });
  const end = () => {
    start = null;
    picture.classList.remove("dragging");
  };
  picture.addEventListener("pointerup", end);
  picture.addEventListener("pointercancel", end);
}
