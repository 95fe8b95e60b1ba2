// The board on the page: cm-chessboard, which draws the men and takes a
// move by dragging a man or by clicking it and then its square. This
// module only shows positions and hands each move tried to the page.
import {Chessboard, COLOR, INPUT_EVENT_TYPE, BORDER_TYPE, FEN} from "../vendor/cm-chessboard/src/Chessboard.js";
import {Markers, MARKER_TYPE} from "../vendor/cm-chessboard/src/extensions/markers/Markers.js";

export class Board {
  // tryMove(from, to) plays the move if it can and says whether it did.
  constructor(element, tryMove) {
    this.tryMove = tryMove;
    this.board = new Chessboard(element, {
      position: FEN.start,
      assetsUrl: "./vendor/cm-chessboard/assets/",
      style: {borderType: BORDER_TYPE.frame, animationDuration: 150},
      extensions: [{class: Markers, props: {autoMarkers: MARKER_TYPE.frame}}],
    });
    this.inputColour = undefined;
  }

  async show(fen, lastMove = null) {
    this.board.removeMarkers(MARKER_TYPE.square);
    if (lastMove) {
      this.board.addMarker(MARKER_TYPE.square, lastMove.from);
      this.board.addMarker(MARKER_TYPE.square, lastMove.to);
    }
    await this.board.setPosition(fen, true);
  }

  // Lets the person move the men of one side ("w", "b"), of both (null),
  // or of none (false).
  allowInput(side) {
    if (this.inputColour === side) return;
    this.inputColour = side;
    this.board.disableMoveInput();
    if (side === false) return;
    const colour = side === "w" ? COLOR.white : side === "b" ? COLOR.black : undefined;
    this.board.enableMoveInput((event) => {
      if (event.type === INPUT_EVENT_TYPE.moveInputStarted) return true;
      if (event.type === INPUT_EVENT_TYPE.validateMoveInput) return this.tryMove(event.squareFrom, event.squareTo);
      return true;
    }, colour);
  }

  flip() {
    const now = this.board.getOrientation();
    return this.board.setOrientation(now === COLOR.white ? COLOR.black : COLOR.white);
  }

  orientation() { return this.board.getOrientation(); }  // "w" or "b"
}
